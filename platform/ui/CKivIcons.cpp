/*
 * Draws the item, tool and program pictures with QPainter and keeps the finished pixmaps for
 * reuse. The public methods check the index and ask Cached, which calls Draw once per picture and
 * size; Draw sets up a painter scaled to a 16-unit square and hands over to DrawItem,
 * ProgramPicture or DrawTool. Tool indexes fall through a chain, from DrawTool to DrawEditorTool
 * to DrawMixTool. Pictures are composed from shared shapes with marks drawn over them, which works
 * because a shape that changes the pen puts kOutline back; the brush is left as it was last set.
 */
#include "platform/ui/CKivIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace {

// The pictures are drawn on a 16-unit square and scaled to the size asked.
constexpr qreal kUnits = 16.0;

// Given to setPen as a bare colour it makes a solid pen one unit wide, so restoring it also drops
// any width or cap style set before.
const QColor kOutline(60, 60, 60);

// The body runs down the left side, along the front half of the bottom ellipse, up the right side
// and back over the top. The lid is drawn last, in a lighter tone, and covers the body's upper
// arc. For a height of 13 each ellipse is 3.25 high.
void Cylinder(QPainter& p, QRectF r, QColor fill)
{
    const qreal cap = r.height() / 4;
    QPainterPath body;
    body.moveTo(r.left(), r.top() + cap / 2);
    body.lineTo(r.left(), r.bottom() - cap / 2);
    // Path angles are whole degrees, counted counterclockwise from the right: 180 plus a sweep of
    // 180 goes from the left edge through the bottom to the right edge.
    body.arcTo(QRectF(r.left(), r.bottom() - cap, r.width(), cap), 180, 180);
    body.lineTo(r.right(), r.top() + cap / 2);
    body.arcTo(QRectF(r.left(), r.top(), r.width(), cap), 0, 180);
    p.setBrush(fill);
    p.drawPath(body);
    p.setBrush(fill.lighter(130));
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), cap));
}

void Grains(QPainter& p, QRectF area)
{
    const QColor tones[] = { QColor(150, 100, 50), QColor(190, 150, 90), QColor(110, 80, 40) };
    // Counts on across the rows, so the tones do not line up in columns: the jar's area holds four
    // grains a row, and with three tones each row begins one tone further on.
    int n = 0;
    for (qreal y = area.top(); y < area.bottom(); y += 2.5) {
        for (qreal x = area.left() + (n % 2) * 1.2; x < area.right(); x += 2.6) {
            p.setBrush(tones[n++ % 3]);
            p.drawEllipse(QPointF(x + 1, y + 1), 1.1, 1.0);
        }
    }
}

void Jar(QPainter& p)
{
    p.setBrush(QColor(235, 245, 255));
    p.drawRoundedRect(QRectF(3, 3, 10, 12), 1.5, 1.5);
    // Grains have no outline; the pen comes back before the lid is drawn.
    p.setPen(Qt::NoPen);
    Grains(p, QRectF(4, 8, 8, 6));
    p.setPen(kOutline);
    p.setBrush(QColor(90, 110, 140));
    p.drawRect(QRectF(2.5, 1.5, 11, 2));
}

void TwoCircles(QPainter& p)
{
    p.setBrush(QColor(220, 150, 60, 220));
    p.drawEllipse(QRectF(1.5, 3.5, 9, 9));
    p.setBrush(QColor(70, 140, 210, 200));
    p.drawEllipse(QRectF(5.5, 3.5, 9, 9));
}

void Envelope(QPainter& p)
{
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    QPainterPath band;
    // The band is one closed path: its upper edge from bottom left to top right, a short drop at
    // the right side, then the lower edge back.
    band.moveTo(2, 13);
    band.cubicTo(6, 12, 8, 4, 14, 3);
    band.lineTo(14, 6);
    band.cubicTo(9, 7, 7, 13, 4, 14);
    band.closeSubpath();
    p.setBrush(QColor(120, 200, 120));
    p.drawPath(band);
}

void SieveMesh(QPainter& p)
{
    p.setBrush(QColor(200, 200, 205));
    p.drawEllipse(QRectF(1.5, 4.5, 13, 8));
    p.setBrush(QColor(245, 245, 245));
    p.drawEllipse(QRectF(3, 5.5, 10, 6));
    p.setPen(QPen(QColor(140, 140, 150), 0.6));
    // Gives five upright wires, at x = 4.5 to 12.5, and the next loop three level ones, at y = 7,
    // 8.5 and 10. They are drawn after the two ellipses so that they lie on the pale inner one.
    for (qreal x = 4.5; x < 13; x += 2)
        p.drawLine(QPointF(x, 6), QPointF(x, 11));
    for (qreal y = 7; y < 11; y += 1.5)
        p.drawLine(QPointF(3.5, y), QPointF(12.5, y));
    p.setPen(kOutline);
}

void Drop(QPainter& p)
{
    QPainterPath drop;
    drop.moveTo(8, 1.5);
    drop.cubicTo(10, 6, 13, 8, 13, 10.5);
    // The negative sweep goes clockwise, from the right side under the drop to the left side,
    // where the last curve climbs back to the tip.
    drop.arcTo(QRectF(3, 5.5, 10, 9.5), 0, -180);
    drop.cubicTo(3, 8, 6, 6, 8, 1.5);
    p.setBrush(QColor(60, 130, 220));
    p.drawPath(drop);
    p.setPen(QPen(Qt::white, 1.0));
    // Unlike the path's arcTo, drawArc counts in sixteenths of a degree, hence the factor 16. The
    // highlight starts at the left and sweeps 70 degrees down towards the bottom.
    p.drawArc(QRectF(5, 8, 4, 4), 180 * 16, 70 * 16);
    p.setPen(kOutline);
}

void FolderShape(QPainter& p)
{
    p.setBrush(QColor(240, 200, 80));
    QPainterPath path;
    path.moveTo(1.5, 3.5);
    path.lineTo(6, 3.5);
    path.lineTo(7.5, 5);
    path.lineTo(14.5, 5);
    path.lineTo(14.5, 13.5);
    path.lineTo(1.5, 13.5);
    path.closeSubpath();
    p.drawPath(path);
    p.setBrush(QColor(250, 220, 120));
    // The front panel covers the lower part of the folder, leaving the tab and a strip of the
    // darker back in view.
    p.drawRect(QRectF(1.5, 6.5, 13, 7));
}

void Arrow(QPainter& p, QPointF from, QPointF to, QColor colour)
{
    p.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    // Runs backwards, from the tip to the tail, so that the copies made from it start at the tip.
    // Each wing is cut to 3.5 units and turned 35 degrees to one side. For an arrow pointing
    // straight up the line's angle is 270 and the wings lie at 305 and 235.
    const QLineF line(to, from);
    QLineF wing = line;
    wing.setLength(3.5);
    wing.setAngle(line.angle() + 35);
    p.drawLine(wing);
    wing.setAngle(line.angle() - 35);
    p.drawLine(wing);
    p.setPen(kOutline);
}

void Page(QPainter& p, QRectF r)
{
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(QColor(150, 150, 160), 0.8));
    // Text lines start 2.5 units below the top edge and stop short of the bottom one. A page 13
    // high from y = 1.5 gets five, at y = 4, 6, 8, 10 and 12.
    for (qreal y = r.top() + 2.5; y < r.bottom() - 1; y += 2)
        p.drawLine(QPointF(r.left() + 1.5, y), QPointF(r.right() - 1.5, y));
    p.setPen(kOutline);
}

void Plug(QPainter& p, bool joined)
{
    p.setBrush(QColor(90, 90, 100));
    p.drawRect(QRectF(2, 6, 5, 5));
    p.drawLine(QPointF(0.5, 8.5), QPointF(2, 8.5));
    p.setBrush(QColor(230, 230, 230));
    // Shifts the right half away from the left one. The two pins are drawn up to its edge, so they
    // grow from 2 units when joined to 4.5 when apart.
    const qreal gap = joined ? 0 : 2.5;
    p.drawRect(QRectF(9 + gap, 6, 5, 5));
    p.drawLine(QPointF(14 + gap, 8.5), QPointF(16, 8.5));
    p.setPen(QPen(QColor(180, 140, 40), 1.2));
    p.drawLine(QPointF(7, 7.3), QPointF(9 + gap, 7.3));
    p.drawLine(QPointF(7, 9.7), QPointF(9 + gap, 9.7));
    p.setPen(kOutline);
    // The red cross above the gap marks the parted state, which the gap alone would show poorly at
    // 16 pixels.
    if (!joined) {
        p.setPen(QPen(QColor(200, 40, 40), 1.5));
        p.drawLine(QPointF(8, 2), QPointF(11, 5));
        p.drawLine(QPointF(11, 2), QPointF(8, 5));
        p.setPen(kOutline);
    }
}

void NewStar(QPainter& p)
{
    p.setPen(QPen(QColor(230, 170, 0), 1.3));
    const QPointF c(12.5, 3.5);
    // Four lines through the centre, at 0, 45, 90 and 135 degrees, make eight points. Each ray is
    // 3 units long and is extended to its mirror point on the other side of c, so the star spans 6
    // units in the top right corner.
    for (int a = 0; a < 4; ++a) {
        QLineF ray(c, c + QPointF(3, 0));
        ray.setAngle(a * 45);
        p.drawLine(QLineF(ray.p2(), c + (c - ray.p2())));
    }
    p.setPen(kOutline);
}

void Glyph(QPainter& p, const QString& text, QColor colour, qreal size)
{
    QFont font = p.font();
    font.setBold(true);
    // The size is in drawing units, cut to a whole number, and grows with the painter's scale. The
    // font stays set on the painter afterwards; only the pen is put back.
    font.setPixelSize(int(size));
    p.setFont(font);
    p.setPen(colour);
    // The text is centred in the whole 16-unit square, so a caller that wants it elsewhere moves
    // or scales the painter first.
    p.drawText(QRectF(0, 0, kUnits, kUnits), Qt::AlignCenter, text);
    p.setPen(kOutline);
}

void DrawItem(QPainter& p, int index)
{
    // There is no default case: an index without a picture leaves the pixmap transparent.
    switch (index) {
    case CKivIcons::DataSourceClosed: Cylinder(p, QRectF(3, 1.5, 10, 13), QColor(170, 170, 175)); break;
    case CKivIcons::DataSourceOpen:
        Cylinder(p, QRectF(3, 1.5, 10, 13), QColor(80, 140, 210));
        p.setBrush(QColor(60, 190, 80));
        p.drawEllipse(QRectF(9.5, 9.5, 6, 6));
        break;
    case CKivIcons::Root:
        Cylinder(p, QRectF(1, 4, 8, 11), QColor(120, 160, 200));
        Cylinder(p, QRectF(7, 1, 8, 11), QColor(80, 140, 210));
        break;
    case CKivIcons::Item: Page(p, QRectF(3.5, 1.5, 9, 13)); break;
    case CKivIcons::Samples: Jar(p); break;
    case CKivIcons::Mixes: TwoCircles(p); break;
    case CKivIcons::Specifications: Envelope(p); break;
    case CKivIcons::Sieves: SieveMesh(p); break;
    case CKivIcons::Fluids: Drop(p); break;
    case CKivIcons::Folder: FolderShape(p); break;
    case CKivIcons::UpOneLevel:
        FolderShape(p);
        Arrow(p, QPointF(8, 12.5), QPointF(8, 6.5), QColor(30, 110, 30));
        break;
    case CKivIcons::CustomField:
        p.setBrush(QColor(250, 240, 180));
        p.drawPolygon(QPolygonF({ QPointF(1.5, 5), QPointF(11, 5), QPointF(14.5, 8.5),
                                  QPointF(11, 12), QPointF(1.5, 12) }));
        p.drawEllipse(QRectF(10, 7.5, 2, 2));
        break;
    }
}

// The corner marks of the editors' add, remove and choose images.
void PlusMark(QPainter& p)
{
    // Flat caps end the strokes exactly at 9 and 15. The plus, minus and tick share this lower
    // right corner, clear of the star that NewStar puts at the top right.
    p.setPen(QPen(QColor(20, 140, 40), 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(12, 9), QPointF(12, 15));
    p.drawLine(QPointF(9, 12), QPointF(15, 12));
    p.setPen(kOutline);
}

void MinusMark(QPainter& p)
{
    p.setPen(QPen(QColor(200, 30, 30), 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(9, 12), QPointF(15, 12));
    p.setPen(kOutline);
}

void CheckMark(QPainter& p)
{
    p.setPen(QPen(QColor(20, 140, 40), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPolyline(QPolygonF({ QPointF(9, 12), QPointF(11, 14.5), QPointF(15, 9) }));
    p.setPen(kOutline);
}

// A docking pane: a window with a title strip and its content.
void PaneFrame(QPainter& p)
{
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setBrush(QColor(60, 110, 190));
    p.drawRect(QRectF(1.5, 2.5, 13, 2.5));
}

// A magnifying glass over the rectangle, its handle down to the right.
void Lens(QPainter& p, const QRectF& glass)
{
    p.setBrush(QColor(200, 230, 255, 200));
    p.drawEllipse(glass);
    p.setPen(QPen(kOutline, 2.0, Qt::SolidLine, Qt::RoundCap));
    // The point of the rim at 45 degrees: half the width times 0.7071 is 0.3535 of the width. This
    // holds for a round glass. With a 10-unit glass centred on 6.5 the rim point is about (10.04,
    // 10.04), and the handle ends 3 units further right and down.
    const QPointF rim = glass.center() + QPointF(glass.width(), glass.height()) * 0.3535;
    p.drawLine(rim + QPointF(0.5, 0.5), rim + QPointF(3, 3));
    p.setPen(kOutline);
}

// The zoom images: a large glass with a plus or a minus in it.
void Magnifier(QPainter& p, bool plus)
{
    const QRectF glass(1.5, 1.5, 10, 10);
    Lens(p, glass);
    const QPointF c = glass.center();
    p.setPen(QPen(kOutline, 1.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(c - QPointF(2.5, 0), c + QPointF(2.5, 0));
    // The level bar serves both images; the upright one alone turns the minus into a plus.
    if (plus)
        p.drawLine(c - QPointF(0, 2.5), c + QPointF(0, 2.5));
    p.setPen(kOutline);
}

void Printer(QPainter& p)
{
    // Order makes the depth: the sheet goes first so that the printer's body hides its lower end,
    // and the printed sheet comes last, in front of the body.
    Page(p, QRectF(4.5, 1.5, 7, 6));
    p.setBrush(QColor(150, 150, 160));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
}

// The mix editor's images: its constituents, panes and the fit.
void DrawMixTool(QPainter& p, int index)
{
    // Last link of the tool chain. With no default case, an index that none of the three switches
    // knows draws nothing.
    switch (index) {
    case CKivIcons::AddSample: Jar(p); PlusMark(p); break;
    case CKivIcons::AddMix: TwoCircles(p); PlusMark(p); break;
    case CKivIcons::RemoveConstituent: TwoCircles(p); MinusMark(p); break;
    case CKivIcons::ChooseSamples: Jar(p); CheckMark(p); break;
    case CKivIcons::ChooseMixes: TwoCircles(p); CheckMark(p); break;
    case CKivIcons::ShowProportions:
        PaneFrame(p);
        // Three slider rows, each filled to its share.
        for (int row = 0; row < 3; ++row) {
            // The rows lie at y = 6.5, 9 and 11.5, filled to 3, 6 and 9 of their 10 units.
            const qreal y = 6.5 + 2.5 * row;
            p.setBrush(QColor(240, 240, 240));
            p.drawRect(QRectF(3, y, 10, 1.5));
            p.setBrush(row == 0 ? QColor(200, 60, 60) : row == 1 ? QColor(60, 150, 60) : QColor(60, 100, 200));
            p.drawRect(QRectF(3, y, 3.0 + 3.0 * row, 1.5));
        }
        break;
    case CKivIcons::ShowCosts:
        PaneFrame(p);
        // Shrinks the 16-unit square to 10.4 units, which puts the sign's centre at about (8.2,
        // 8.7), inside the pane. The restore also takes back the font that Glyph sets.
        p.save();
        p.translate(3, 3.5);
        p.scale(0.65, 0.65);
        Glyph(p, QStringLiteral("$"), QColor(30, 120, 40), 12);
        p.restore();
        break;
    case CKivIcons::FitToSpec: {
        Envelope(p);
        // The blend's curve drawn into the envelope.
        QPainterPath curve;
        curve.moveTo(2, 14);
        curve.cubicTo(7, 14, 9, 3, 14, 2);
        // Envelope leaves its green brush set, and drawPath would fill even this open curve with
        // it.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(200, 30, 30), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(curve);
        p.setPen(kOutline);
        break;
    }
    case CKivIcons::ConstituentDetails:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.setBrush(QColor(200, 215, 235));
        p.drawRect(QRectF(1.5, 2.5, 13, 3));
        for (qreal x : { 6.0, 10.5 })
            p.drawLine(QPointF(x, 2.5), QPointF(x, 13.5));
        for (qreal y : { 8.5, 11.0 })
            p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
        break;
    }
}

void DrawEditorTool(QPainter& p, int index)
{
    // Second link of the tool chain: what is not listed here goes on to DrawMixTool.
    switch (index) {
    case CKivIcons::Save:
        p.setBrush(QColor(60, 90, 160));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 1.5, 8, 5));
        p.setBrush(QColor(200, 200, 210));
        p.drawRect(QRectF(4, 9.5, 8, 5));
        break;
    case CKivIcons::ExportFile:
        Page(p, QRectF(1.5, 1.5, 9, 13));
        // Starts inside the page and is drawn after it, so the arrow crosses the page's right
        // edge.
        Arrow(p, QPointF(7, 8), QPointF(15, 8), QColor(30, 90, 180));
        break;
    case CKivIcons::Email:
        p.setBrush(QColor(250, 245, 225));
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        p.drawPolyline(QPolygonF({ QPointF(1.5, 3.5), QPointF(8, 9), QPointF(14.5, 3.5) }));
        break;
    case CKivIcons::Print: Printer(p); break;
    case CKivIcons::PrintPreview:
        Page(p, QRectF(1.5, 1.5, 10, 13));
        Lens(p, QRectF(7, 7, 6, 6));
        break;
    case CKivIcons::AddSieve: SieveMesh(p); PlusMark(p); break;
    case CKivIcons::RemoveSieve: SieveMesh(p); MinusMark(p); break;
    case CKivIcons::ChooseSieves: SieveMesh(p); CheckMark(p); break;
    case CKivIcons::AddFluid: Drop(p); PlusMark(p); break;
    case CKivIcons::DeleteFluid: Drop(p); MinusMark(p); break;
    case CKivIcons::MoveFluidUp:
        Drop(p);
        // The same upright line serves both moves; swapping its two ends turns the head round.
        Arrow(p, QPointF(12.5, 15), QPointF(12.5, 8), QColor(30, 90, 180));
        break;
    case CKivIcons::MoveFluidDown:
        Drop(p);
        Arrow(p, QPointF(12.5, 8), QPointF(12.5, 15), QColor(30, 90, 180));
        break;
    case CKivIcons::ChooseFluids: Drop(p); CheckMark(p); break;
    case CKivIcons::ShowFluids:
        PaneFrame(p);
        p.save();
        // At half size the drop fills an 8-unit square from (4, 5.5), which keeps it below the
        // pane's title strip.
        p.translate(4, 5.5);
        p.scale(0.5, 0.5);
        Drop(p);
        p.restore();
        break;
    case CKivIcons::ShowGrading:
        PaneFrame(p);
        p.setPen(QPen(QColor(200, 30, 30), 1.2));
        p.drawPolyline(QPolygonF({ QPointF(3, 12.5), QPointF(7, 10), QPointF(10, 7), QPointF(13.5, 6) }));
        p.setPen(kOutline);
        break;
    case CKivIcons::ShowPie:
        PaneFrame(p);
        p.setBrush(QColor(220, 150, 60));
        // Pie angles are in sixteenths of a degree too. The first slice runs from 90 over 250
        // degrees to 340, the second from there over 110 to 450, which is 90 again, so the two
        // close the circle.
        p.drawPie(QRectF(4.5, 6, 7, 7), 90 * 16, 250 * 16);
        p.setBrush(QColor(70, 140, 210));
        p.drawPie(QRectF(4.5, 6, 7, 7), 340 * 16, 110 * 16);
        break;
    case CKivIcons::AddSpec: Envelope(p); PlusMark(p); break;
    case CKivIcons::RemoveSpec: Envelope(p); MinusMark(p); break;
    case CKivIcons::ChooseSpecs: Envelope(p); CheckMark(p); break;
    case CKivIcons::ZoomIn: Magnifier(p, true); break;
    case CKivIcons::ZoomOut: Magnifier(p, false); break;
    case CKivIcons::ClosePreview:
        Page(p, QRectF(1.5, 1.5, 10, 13));
        p.setPen(QPen(QColor(200, 30, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 9), QPointF(14.5, 14.5));
        p.drawLine(QPointF(14.5, 9), QPointF(9, 14.5));
        p.setPen(kOutline);
        break;
    default: DrawMixTool(p, index); break;
    }
}

void DrawTool(QPainter& p, int index)
{
    // First link of the tool chain. A new ToolImage needs a case in just one of the three
    // switches; the first switch that lists an index draws it.
    switch (index) {
    case CKivIcons::NewSample: Jar(p); NewStar(p); break;
    case CKivIcons::NewMix: TwoCircles(p); NewStar(p); break;
    case CKivIcons::NewSpecification: Envelope(p); NewStar(p); break;
    case CKivIcons::NewFluid: Drop(p); NewStar(p); break;
    case CKivIcons::NewSieve: SieveMesh(p); NewStar(p); break;
    case CKivIcons::OpenFile:
        FolderShape(p);
        Arrow(p, QPointF(5, 11), QPointF(12, 4), QColor(30, 90, 180));
        break;
    case CKivIcons::Connect: Plug(p, true); break;
    case CKivIcons::Disconnect: Plug(p, false); break;
    case CKivIcons::Cut:
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(2, 10, 4, 4));
        p.drawEllipse(QRectF(10, 10, 4, 4));
        p.setPen(QPen(QColor(90, 90, 100), 1.3));
        p.drawLine(QPointF(5.5, 10.5), QPointF(11, 1.5));
        p.drawLine(QPointF(10.5, 10.5), QPointF(5, 1.5));
        p.setPen(kOutline);
        break;
    case CKivIcons::Copy:
        Page(p, QRectF(1.5, 1.5, 8, 10));
        // Drawn second, so its white sheet covers the corner of the first one.
        Page(p, QRectF(6.5, 4.5, 8, 10));
        break;
    case CKivIcons::Paste:
        p.setBrush(QColor(190, 140, 80));
        p.drawRect(QRectF(1.5, 2.5, 10, 12));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(4, 1.5, 5, 2.5));
        Page(p, QRectF(6.5, 6.5, 8, 8));
        break;
    case CKivIcons::Delete:
        p.setPen(QPen(QColor(200, 30, 30), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        p.setPen(kOutline);
        break;
    case CKivIcons::ChooseFields:
        Page(p, QRectF(2.5, 1.5, 11, 13));
        p.setPen(QPen(QColor(30, 140, 30), 1.4));
        // One tick per row, drawn over the page's own text lines. Each goes down 1 unit from its
        // start and then up past it.
        for (qreal y : { 4.5, 8.0, 11.5 })
            p.drawPolyline(QPolygonF({ QPointF(4, y), QPointF(5, y + 1), QPointF(7, y - 1.2) }));
        p.setPen(kOutline);
        break;
    case CKivIcons::Refresh: {
        p.setPen(QPen(QColor(30, 130, 60), 2.0, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Covers 280 degrees counterclockwise from 60 to 340, leaving a gap of 80 at the right.
        // The arrowhead below is placed over the end at 60 degrees, near (10.75, 3.2).
        p.drawArc(QRectF(2.5, 2.5, 11, 11), 60 * 16, 280 * 16);
        p.setBrush(QColor(30, 130, 60));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({ QPointF(9, 0.5), QPointF(13.5, 3), QPointF(9, 6) }));
        p.setPen(kOutline);
        break;
    }
    case CKivIcons::WhatsThis:
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({ QPointF(1.5, 1.5), QPointF(1.5, 12), QPointF(4, 9.5),
                                  QPointF(6, 14), QPointF(7.5, 13), QPointF(5.5, 9), QPointF(9, 9) }));
        p.save();
        // Moves the centred sign 4 units right, to x = 12, beside the pointer.
        p.translate(4, 0);
        Glyph(p, QStringLiteral("?"), QColor(30, 90, 180), 11);
        p.restore();
        break;
    case CKivIcons::Rename:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 4.5, 13, 7));
        p.setPen(QPen(Qt::black, 1.0));
        p.drawLine(QPointF(9, 3), QPointF(9, 13));
        p.drawLine(QPointF(7.5, 3), QPointF(10.5, 3));
        p.drawLine(QPointF(7.5, 13), QPointF(10.5, 13));
        p.setPen(kOutline);
        break;
    case CKivIcons::Properties:
        Page(p, QRectF(2.5, 1.5, 11, 13));
        p.setBrush(QColor(90, 90, 100));
        p.drawRect(QRectF(8, 8, 5, 5));
        break;
    case CKivIcons::HelpTopics:
        p.setBrush(QColor(60, 110, 190));
        p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1, 1);
        Glyph(p, QStringLiteral("?"), Qt::white, 11);
        break;
    default: DrawEditorTool(p, index); break;
    }
}

// Not an image of the strip: the program's own picture.
constexpr int kProgramPicture = -1;

void ProgramPicture(QPainter& p)
{
    Jar(p);
    // The grading curve rising across the jar, as the chart draws it.
    QPainterPath curve;
    curve.moveTo(1, 14.5);
    curve.cubicTo(7.5, 14.5, 8.5, 2, 15, 2);
    // Clears the brush left by the jar's lid, which would otherwise fill the area under the curve.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 40, 40), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(curve);
}

QPixmap Draw(int index, QSize size, bool tool)
{
    QPixmap pixmap(size);
    // A new pixmap's contents are undefined, so the background has to be cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Square pictures, centred in the (wider) small item image.
    const qreal side = qMin(size.width(), size.height());
    // Comes before the scaling, so the shift is in pixels. The 18 by 16 size gives a side of 16
    // and a shift of 1 to the right; square sizes are not shifted.
    p.translate((size.width() - side) / 2, (size.height() - side) / 2);
    p.scale(side / kUnits, side / kUnits);
    // The width is in units and shrinks as the scale grows: 0.9 at 16 pixels, 0.45 at 32. That is
    // 0.9 of a pixel at either size, until a shape sets a pen of its own.
    p.setPen(QPen(kOutline, 16.0 / side * 0.9));
    if (tool)
        DrawTool(p, index);
    else if (index == kProgramPicture)
        ProgramPicture(p);
    else
        DrawItem(p, index);
    return pixmap;
}

QPixmap Cached(int index, QSize size, bool tool)
{
    static QHash<quint64, QPixmap> cache;
    // Packs the index above bit 32, the width from bit 16 and the tool flag in bit 0. The flag
    // keeps NewSample and DataSourceClosed apart, which are both 0. The height is not part of the
    // key, so each width must go with a single height for the same picture, and a width must stay
    // below 65536 to keep out of the index bits.
    const quint64 key = quint64(index) << 32 | quint64(size.width()) << 16 | quint64(tool);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, Draw(index, size, tool));
    return *it;
}

} // namespace

QPixmap CKivIcons::ItemPixmap(int index, bool large)
{
    const QSize size = large ? kLargeItemSize : kSmallItemSize;
    // Also keeps kProgramPicture, which is -1, from being reached through the item strip. The
    // blank has the full size of an item image and is not cached.
    if (index < 0 || index >= ItemImageCount) {
        QPixmap empty(size);
        empty.fill(Qt::transparent);
        return empty;
    }
    return Cached(index, size, false);
}

QIcon CKivIcons::ItemIcon(int index)
{
    QIcon icon;
    // An index outside the strip gives an icon of two blank pixmaps, whereas ToolImage returns a
    // null icon for one.
    icon.addPixmap(ItemPixmap(index, false));
    icon.addPixmap(ItemPixmap(index, true));
    return icon;
}

QIcon CKivIcons::ToolImage(int index)
{
    if (index < 0 || index >= ToolImageCount)
        return {};
    QIcon icon;
    // Each size is drawn from the shapes at its own scale, so the icon has a sharp image at 16, 24
    // and 32 pixels and need not enlarge the smallest.
    icon.addPixmap(Cached(index, kToolSize, true));
    icon.addPixmap(Cached(index, QSize(24, 24), true));
    icon.addPixmap(Cached(index, QSize(32, 32), true));
    return icon;
}

QPixmap CKivIcons::ProgramPixmap(int side)
{
    // The tool flag is false because Draw looks for this index only on that path. Each new side
    // adds its own entry to the cache.
    return Cached(kProgramPicture, QSize(side, side), false);
}

QIcon CKivIcons::ProgramIcon()
{
    QIcon icon;
    for (int side : { 16, 24, 32, 48, 64, 128, 256 })
        icon.addPixmap(ProgramPixmap(side));
    return icon;
}
