#include "panes/CGridCopy.h"

#include "panes/CFlexGrid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QString CGridCopy::EscapeRtf(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t unit = ch.unicode();
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            out += u'\\';
            out += ch;
        } else if (unit > 0x7F) {
            out += QStringLiteral("\\u%1?").arg(int(int16_t(unit)));
        } else {
            out += ch;
        }
    }
    return out;
}

QString CGridCopy::BuildRtfTable(const CFlexGrid& grid)
{
    QString rtf = QStringLiteral("{\\rtf1\\par ");
    for (int r = 0; r < grid.GetRows(); ++r) {
        rtf += QStringLiteral("\\trowd \\trgaph30\\trleft0\\trrh262");
        int right = 0;
        for (int c = 0; c < grid.GetCols(); ++c) {
            right += grid.GetColWidth(c);
            rtf += QStringLiteral("\\cellx%1").arg(right);
        }
        rtf += QStringLiteral("\\intbl \\qr \\f0\\fs16 ");
        for (int c = 0; c < grid.GetCols(); ++c) {
            rtf += c == 0 ? QStringLiteral("\\cf ") : QStringLiteral("\\qr ");
            rtf += EscapeRtf(grid.GetTextMatrix(r, c));
            rtf += QStringLiteral("\\cell ");
        }
        rtf += QStringLiteral("\\intbl \\row");
    }
    rtf += u'}';
    return rtf;
}

QString CGridCopy::BuildTextTable(const CFlexGrid& grid)
{
    QString text;
    for (int r = 0; r < grid.GetRows(); ++r) {
        for (int c = 0; c < grid.GetCols(); ++c) {
            if (c > 0)
                text += u'\t';
            text += grid.GetTextMatrix(r, c);
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

QMimeData* CGridCopy::MakeMimeData(const CFlexGrid& grid)
{
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/rtf"), BuildRtfTable(grid).toLatin1());
    data->setText(BuildTextTable(grid));
    return data;
}

void CGridCopy::CopyToClipboard(const CFlexGrid& grid)
{
    QGuiApplication::clipboard()->setMimeData(MakeMimeData(grid));
}
