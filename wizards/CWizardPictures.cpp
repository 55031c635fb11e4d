#include "wizards/CWizardPictures.h"

#include "model/CItem.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// A beaker of width w standing on (x, y), filled to two thirds.
void DrawBeaker(QPainter& p, QPointF at, qreal w, bool bHighColour)
{
    const qreal h = w * 1.2;
    const QRectF glass(at.x() - w / 2, at.y() - h, w, h);
    QPainterPath liquid;
    liquid.addRoundedRect(glass.adjusted(w * 0.06, h * 0.35, -w * 0.06, -h * 0.04), w * 0.08, w * 0.08);
    if (bHighColour) {
        QLinearGradient sand(glass.topLeft(), glass.bottomLeft());
        sand.setColorAt(0.0, QColor(0xE8, 0xC8, 0x7A));
        sand.setColorAt(1.0, QColor(0x9C, 0x74, 0x2E));
        p.fillPath(liquid, sand);
    } else {
        p.fillPath(liquid, QColor(0xC0, 0x80, 0x00));
    }
    QPainterPath body;
    body.moveTo(glass.left() - w * 0.08, glass.top());
    body.lineTo(glass.left(), glass.top() + w * 0.08);
    body.lineTo(glass.left(), glass.bottom() - w * 0.08);
    body.quadTo(glass.left(), glass.bottom(), glass.left() + w * 0.08, glass.bottom());
    body.lineTo(glass.right() - w * 0.08, glass.bottom());
    body.quadTo(glass.right(), glass.bottom(), glass.right(), glass.bottom() - w * 0.08);
    body.lineTo(glass.right(), glass.top());
    p.setPen(QPen(Qt::white, qMax<qreal>(1.5, w * 0.05), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    p.setPen(QPen(Qt::white, qMax<qreal>(1.0, w * 0.03)));
    for (int i = 1; i <= 3; ++i) {
        const qreal y = glass.top() + h * 0.2 * i;
        p.drawLine(QPointF(glass.left() + w * 0.1, y), QPointF(glass.left() + w * 0.3, y));
    }
}

// A sheet of grading paper with an envelope of two curves.
void DrawCurveSheet(QPainter& p, const QRectF& sheet)
{
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.0));
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    p.setPen(QPen(QColor(0xB0, 0xC8, 0xE8), 1.0));
    for (int i = 1; i < 5; ++i) {
        const qreal y = sheet.top() + sheet.height() * i / 5;
        p.drawLine(QPointF(sheet.left(), y), QPointF(sheet.right(), y));
        const qreal x = sheet.left() + sheet.width() * i / 5;
        p.drawLine(QPointF(x, sheet.top()), QPointF(x, sheet.bottom()));
    }
    for (int curve = 0; curve < 2; ++curve) {
        QPainterPath path;
        const qreal shift = curve * sheet.width() * 0.18;
        path.moveTo(sheet.left() + shift, sheet.bottom() - 2);
        path.cubicTo(sheet.left() + sheet.width() * 0.45 + shift, sheet.bottom() - 4,
                     sheet.left() + sheet.width() * 0.35 + shift, sheet.top() + 4,
                     sheet.right() - 2, sheet.top() + 2 + curve * 6);
        p.setPen(QPen(curve == 0 ? QColor(0xC0, 0x20, 0x20) : QColor(0x20, 0x60, 0xC0), 2.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
}

// The kind's picture centred on c at scale s (a beaker's width).
void DrawKind(QPainter& p, uint8_t kind, QPointF c, qreal s, bool bHighColour)
{
    switch (kind) {
    case KindMix:
        DrawBeaker(p, QPointF(c.x() - s * 0.55, c.y() + s * 0.45), s * 0.75, bHighColour);
        DrawBeaker(p, QPointF(c.x() + s * 0.55, c.y() + s * 0.45), s * 0.75, bHighColour);
        DrawBeaker(p, QPointF(c.x(), c.y() + s * 0.75), s * 0.8, bHighColour);
        break;
    case KindSpec:
        DrawCurveSheet(p, QRectF(c.x() - s * 0.7, c.y() - s * 0.8, s * 1.2, s * 1.3));
        DrawBeaker(p, QPointF(c.x() + s * 0.3, c.y() + s * 0.75), s * 0.7, bHighColour);
        break;
    default:
        DrawBeaker(p, QPointF(c.x(), c.y() + s * 0.6), s, bHighColour);
        break;
    }
}

} // namespace

QPixmap CWizardPictures::Watermark(uint8_t kind, bool bHighColour)
{
    if (!bHighColour)
        kind = KindSample;
    QPixmap pixmap(kWatermarkSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, bHighColour);
    const QRectF band(QPointF(0, 0), QSizeF(kWatermarkSize));
    if (bHighColour) {
        QLinearGradient blue(band.topLeft(), band.bottomLeft());
        blue.setColorAt(0.0, QColor(0x1E, 0x4C, 0x9A));
        blue.setColorAt(1.0, QColor(0x0A, 0x24, 0x5C));
        p.fillRect(band, blue);
    } else {
        p.fillRect(band, QColor(0x00, 0x00, 0x80));
    }
    DrawKind(p, kind, QPointF(band.center().x(), band.height() * 0.36), 64.0, bHighColour);
    return pixmap;
}

QPixmap CWizardPictures::Header(uint8_t kind, bool bHighColour)
{
    if (!bHighColour)
        kind = KindSample;
    QPixmap pixmap(kHeaderSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, bHighColour);
    const QRectF disc(QPointF(2, 2), QSizeF(kHeaderSize) - QSizeF(4, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(bHighColour ? QColor(0xF6, 0xC8, 0x2A) : QColor(0xFF, 0xFF, 0x00));
    p.drawEllipse(disc);
    // The beakers' white glass needs a dark ground inside the disc.
    p.setBrush(QColor(0x1E, 0x4C, 0x9A));
    p.drawEllipse(disc.adjusted(7, 7, -7, -7));
    DrawKind(p, kind, QPointF(disc.center().x(), disc.center().y() - 2), 20.0, bHighColour);
    return pixmap;
}
