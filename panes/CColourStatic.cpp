/*
 * Writes both colours into the label's own palette and turns on background filling, which QLabel
 * leaves off.
 */
#include "panes/CColourStatic.h"

#include "panes/ColorRef.h"

CColourStatic::CColourStatic(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, FromColorRef(m_crText));
    colours.setColor(QPalette::Window, FromColorRef(m_crBackground));
    setPalette(colours);
    setAutoFillBackground(true);
}
