#pragma once

#include <QLabel>

#include <cstdint>

// A text label with its own text and background colours, black on white,
// whatever the style's palette (the splash window's lines).
class CColourStatic : public QLabel
{
    Q_OBJECT

public:
    explicit CColourStatic(const QString& text = {}, QWidget* parent = nullptr);

    // COLORREF values (0x00BBGGRR).
    uint32_t TextColour() const { return m_crText; }
    uint32_t BackgroundColour() const { return m_crBackground; }

private:
    uint32_t m_crText = 0x000000;
    uint32_t m_crBackground = 0xFFFFFF;
};
