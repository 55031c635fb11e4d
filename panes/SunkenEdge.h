#pragma once

class QPainter;
class QPalette;
class QRect;

// The two-pixel sunken border of a classic 3-D control drawn just inside
// rect: dark at the top and left, light at the bottom and right, in the
// palette's shadow colours.
void DrawSunkenEdge(QPainter& painter, const QRect& rect, const QPalette& palette);
