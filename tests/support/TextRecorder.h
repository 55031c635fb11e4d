#pragma once

#include <QColor>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

namespace kivtest {

// A device that keeps each text drawn on it with the rectangle it takes
// (its advance by its ascent and descent, in the painter's coordinates),
// and each filled shape with its brush's colour; it draws nothing. Its
// resolution and device pixel ratio are those of the screen it stands for.
class TextRecorder : public QPaintDevice
{
public:
    struct Text
    {
        QString text;
        QRectF rect;
    };

    TextRecorder(QSize size, int dpi, qreal ratio = 1.0);
    ~TextRecorder() override;
    QPaintEngine* paintEngine() const override;

    struct Shape
    {
        QPainterPath path;
        QColor colour;
    };

    std::vector<Text> texts;
    std::vector<Shape> shapes;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    int m_dpi;
    qreal m_ratio;
    std::unique_ptr<QPaintEngine> m_engine;
};

// A drawing's size and the device pixel ratio it is drawn at: a case of
// the label tests.
struct DrawnAt
{
    QSize size;
    qreal ratio;
};

// The texts of the list that overlap another of it, each as "a over b".
QStringList OverlappingTexts(const std::vector<TextRecorder::Text>& texts);
// The texts of the list that do not lie wholly inside the rectangle.
QStringList TextsOutside(const std::vector<TextRecorder::Text>& texts, const QRectF& inside);

} // namespace kivtest
