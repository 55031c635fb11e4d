#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace kivtest {

// One word of a printed PDF as pdftotext -bbox reads it back, in points
// from the sheet's top-left corner.
struct PdfWord
{
    QString text;
    double xMin, yMin, xMax, yMax;
};

QList<PdfWord> ReadPdfWords(const QString& pdf);
// The first page as pdftoppm renders it at that resolution.
QImage RenderPdf(const QString& pdf, int dpi = 144);
// Pages as pdfinfo counts them; -1 when it cannot read the file.
int PdfPageCount(const QString& pdf);
// The words of one printed line, its top at top points, left to right.
QStringList PdfWordsOnLine(const QList<PdfWord>& words, double top, double lineHeight);
// The first word of that text; null when none.
const PdfWord* FindPdfWord(const QList<PdfWord>& words, const QString& text);

} // namespace kivtest
