#pragma once

#include <QApplication>
#include <QFont>
#include <QStringList>
#include <functional>

class QLabel;
class QWidget;

namespace kivtest {

// The desktop's font at a scale while it lives: the widgets made meanwhile
// take it, as they would on a desktop with a larger font.
class ScaledFont
{
public:
    explicit ScaledFont(double scale) : m_font(QApplication::font())
    {
        QFont scaled = m_font;
        scaled.setPointSizeF(m_font.pointSizeF() * scale);
        QApplication::setFont(scaled);
    }
    ~ScaledFont() { QApplication::setFont(m_font); }
    ScaledFont(const ScaledFont&) = delete;
    ScaledFont& operator=(const ScaledFont&) = delete;

private:
    QFont m_font;
};

// Runs check at the desktop's font and again at one 1.5 times larger, with
// the font's name ("default", "large") for the pictures it saves; the
// failures it meets say which font they met.
void AtBothFonts(const std::function<void(const QString& font)>& check);

// The texts that the shown labels, buttons, edits and the window's title
// under root cut, each as "objectName: text": a label's lines wider than
// it (or, wrapped, taller), a button narrower than its text needs, an
// edit's text wider than its room, a drop-down box's shown entry wider
// than its field, a list's entry wider than the list or behind its
// horizontal scroll bar.
QStringList CutTexts(const QWidget& root);

// The lines a label shows its text in, as it lays them out: its font, its
// width and its wrapping.
QStringList ShownLines(const QLabel& label);

} // namespace kivtest
