#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace kivtest {

// A name longer than any small screen leaves room for in a list beside
// another.
inline const QString kOverlongName = QStringLiteral(
    "Crushed limestone 4-8 mm, washed and screened twice at the northern quarry, lot 2026, for the river bridge");

// What of a shown window lies beyond the available area of its screen, as
// it would on a desktop: the window where it opened, the frame round it
// (the offscreen platform draws none, so a typical title bar and borders
// are taken round its inside) and the frame round its minimum size; empty
// when it opens wholly on the screen.
QStringList BeyondScreen(const QWidget& window);

// What the user would find amiss in a shown window on its screen: what
// lies beyond the screen, and the texts it cuts (CutTexts) but the entries
// of a list holding the overlong name, which no list on the screen can
// show whole: that list scrolls sideways.
QStringList OnScreenFaults(const QWidget& window, const QString& overlong = QString());

} // namespace kivtest
