#include "tests/support/PdfPage.h"

#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

namespace kivtest {

namespace {

QByteArray Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000))
        return {};
    return process.readAllStandardOutput();
}

} // namespace

QList<PdfWord> ReadPdfWords(const QString& pdf)
{
    const QString html =
        QString::fromUtf8(Run(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdf, QStringLiteral("-") }));
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // Ligatures ("fi") read back as their letters.
        words << PdfWord{ m.captured(5)
                              .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                              .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                              .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                              .normalized(QString::NormalizationForm_KC),
                          m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                          m.captured(4).toDouble() };
    }
    return words;
}

QImage RenderPdf(const QString& pdf, int dpi)
{
    const QString stem = pdf + QStringLiteral(".page");
    Run(QStringLiteral("pdftoppm"), { QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                      QStringLiteral("-singlefile"), pdf, stem });
    return QImage(stem + QStringLiteral(".png"));
}

int PdfPageCount(const QString& pdf)
{
    const auto m = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))"))
                       .match(QString::fromUtf8(Run(QStringLiteral("pdfinfo"), { pdf })));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QStringList PdfWordsOnLine(const QList<PdfWord>& words, double top, double lineHeight)
{
    QList<PdfWord> on;
    for (const PdfWord& w : words)
        if ((w.yMin + w.yMax) / 2 > top && (w.yMin + w.yMax) / 2 < top + lineHeight)
            on << w;
    std::sort(on.begin(), on.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    QStringList texts;
    for (const PdfWord& w : on)
        texts << w.text;
    return texts;
}

const PdfWord* FindPdfWord(const QList<PdfWord>& words, const QString& text)
{
    for (const PdfWord& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

} // namespace kivtest
