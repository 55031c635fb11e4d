#pragma once

#include <QStringList>

class QIcon;
class QTreeWidget;

// The width a one-column list needs to show each of texts whole beside the
// icon, without a horizontal scroll bar: measured as the list lays its
// entries out (its font, its pictures), its frame and vertical scroll bar
// added; but no more than a share of the width the screen the list is on
// leaves beside the rest of its window (beside, its frame included): half
// for a list beside another, more for a list alone in its window.
int ListRoomFor(const QTreeWidget& list, const QStringList& texts, const QIcon& icon, double screenShare = 0.5,
                int beside = 0);
