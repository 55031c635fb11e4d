#pragma once

#include <QSlider>

#include <cstdint>

// A horizontal slider painted flat: a white background, a sunken channel,
// a coloured fill from the channel's left end to the mark, and a thumb in
// the same colour. The mark is the committed value, the thumb may run
// ahead of it while the user drags. Positions are in the slider's own
// units. GUI thread only.
class CColourSliderCtrl : public QSlider
{
    Q_OBJECT

public:
    explicit CColourSliderCtrl(QWidget* parent = nullptr);

    // A COLORREF (0x00BBGGRR).
    void SetColour(uint32_t colour);
    uint32_t GetColour() const { return m_colour; }
    void SetMarkPos(int mark);
    int GetMarkPos() const { return m_nMark; }
    // Moves the thumb without telling anyone, also from within a step
    // that is moving it elsewhere.
    void SetPosAndRedraw(int position);

    // Where the style puts the thumb and the channel.
    QRect ThumbRect() const;
    QRect ChannelRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nMark = 0;
    uint32_t m_colour = 0;
};
