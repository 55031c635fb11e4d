#pragma once

#include <QString>

class CFlexGrid;
class QMimeData;

// A grid as the clipboard carries it: every row, headings included, as a
// Rich Text Format table with the grid's column widths ("text/rtf") and as
// tab-separated text with CR LF after each row ("text/plain").
class CGridCopy
{
public:
    static QString BuildRtfTable(const CFlexGrid& grid);
    static QString BuildTextTable(const CFlexGrid& grid);
    // Both forms of the grid; the caller owns the data.
    static QMimeData* MakeMimeData(const CFlexGrid& grid);
    // Replaces the clipboard's contents with the grid.
    static void CopyToClipboard(const CFlexGrid& grid);
    // A cell text as RTF writes it: \ { } escaped, characters beyond ASCII
    // as \uN? with N the signed 16-bit UTF-16 unit.
    static QString EscapeRtf(const QString& text);
};
