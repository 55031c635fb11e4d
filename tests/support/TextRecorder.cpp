#include "tests/support/TextRecorder.h"

#include <QPainter>
#include <QStringList>

#include <climits>

namespace kivtest {
namespace {

class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine(std::vector<TextRecorder::Text>& texts,
                    std::vector<TextRecorder::Shape>& shapes)
        : QPaintEngine(AllFeatures), m_texts(texts), m_shapes(shapes)
    {
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath& path) override
    {
        if (painter()->brush().style() != Qt::NoBrush)
            m_shapes.push_back({ painter()->transform().map(path), painter()->brush().color() });
    }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QRectF box(p.x(), p.y() - item.ascent(), item.width(),
                         item.ascent() + item.descent());
        m_texts.push_back({ item.text(), painter()->transform().mapRect(box) });
    }
    Type type() const override { return User; }

private:
    std::vector<TextRecorder::Text>& m_texts;
    std::vector<TextRecorder::Shape>& m_shapes;
};

QString Describe(const TextRecorder::Text& text)
{
    return QStringLiteral("%1 at %2,%3 %4x%5")
        .arg(text.text)
        .arg(text.rect.x())
        .arg(text.rect.y())
        .arg(text.rect.width())
        .arg(text.rect.height());
}

} // namespace

TextRecorder::TextRecorder(QSize size, int dpi, qreal ratio)
    : m_size(size), m_dpi(dpi), m_ratio(ratio),
      m_engine(std::make_unique<RecordingEngine>(texts, shapes))
{
}

TextRecorder::~TextRecorder() = default;

QPaintEngine* TextRecorder::paintEngine() const
{
    return m_engine.get();
}

int TextRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        return m_size.width() * 254 / (10 * m_dpi);
    case PdmHeightMM:
        return m_size.height() * 254 / (10 * m_dpi);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dpi;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatio:
        return int(m_ratio);
    case PdmDevicePixelRatioScaled:
        return int(m_ratio * devicePixelRatioFScale());
    }
    return 0;
}

QStringList OverlappingTexts(const std::vector<TextRecorder::Text>& texts)
{
    QStringList overlapping;
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (texts[i].rect.intersects(texts[j].rect))
                overlapping << Describe(texts[i]) + QStringLiteral(" over ") + Describe(texts[j]);
    return overlapping;
}

QStringList TextsOutside(const std::vector<TextRecorder::Text>& texts, const QRectF& inside)
{
    QStringList outside;
    for (const TextRecorder::Text& text : texts)
        if (!inside.contains(text.rect))
            outside << Describe(text);
    return outside;
}

} // namespace kivtest
