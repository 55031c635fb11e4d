#pragma once

#include <QWidget>

class QTimer;

// The fit dialog's sign of work going on: a ring of dots, one of them
// darker, turning while it plays and standing still otherwise.
// GUI thread only.
class CAnimateCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CAnimateCtrl(QWidget* parent = nullptr);

    // From the first frame, repeating until stopped.
    void Play();
    void Stop();
    bool IsPlaying() const;
    int GetFrame() const { return m_nFrame; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* m_pTimer;
    int m_nFrame = 0;
};
