/*
 * Checks the two forms in which a grid is copied, an RTF table and plain text with tabs, against
 * complete expected strings, so a change of one character in either fails. FillGrid gives three of
 * the tests the same three by three grid. The clipboard test compares with the builders' own
 * results, not with literals, and so shows only that both forms arrive.
 */
#include "panes/CFlexGrid.h"
#include "panes/CGridCopy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A heading row and two sieve rows, as the grading pane shows them, with
// texts that RTF must escape.
void FillGrid(CFlexGrid& grid)
{
    grid.SetRows(3);
    grid.SetCols(3);
    grid.SetColWidth(0, 1000);
    grid.SetColWidth(1, 1500);
    grid.SetColWidth(2, 800);
    const char16_t* texts[3][3] = { { u"Sieve Name", u"% Passing", u"{Spec}" },
                                    { u"75 µm", u"12.5%", u"a\\b" },
                                    { u"No. 4", u"", u"≥ 90%" } };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            grid.SetTextMatrix(r, c, QString::fromUtf16(texts[r][c]));
}

// Each cellx is the right edge of a cell, the sum of the widths so far: 1000, 1000 + 1500 = 2500,
// 2500 + 800 = 3300. A width changed in FillGrid must change here too.
const char* const kRow = "\\trowd \\trgaph30\\trleft0\\trrh262\\cellx1000\\cellx2500\\cellx3300"
                         "\\intbl \\qr \\f0\\fs16 ";

TEST(GridCopy, RtfTableWithWidthsAndEscapes)
{
    CFlexGrid grid;
    FillGrid(grid);
    const QString expected = QStringLiteral("{\\rtf1\\par ")
        + QLatin1String(kRow) + QStringLiteral("\\cf Sieve Name\\cell \\qr % Passing\\cell \\qr \\{Spec\\}\\cell \\intbl \\row")
        + QLatin1String(kRow) + QStringLiteral("\\cf 75 \\u181?m\\cell \\qr 12.5%\\cell \\qr a\\\\b\\cell \\intbl \\row")
        + QLatin1String(kRow) + QStringLiteral("\\cf No. 4\\cell \\qr \\cell \\qr \\u8805? 90%\\cell \\intbl \\row")
        + QStringLiteral("}");
    EXPECT_EQ(CGridCopy::BuildRtfTable(grid).toStdString(), expected.toStdString());
}

// UTF-16 units above 0x7FFF are written as negative numbers, and a
// character beyond the basic plane as its two surrogates.
TEST(GridCopy, EscapesOfWideCharacters)
{
    // 0xFF05 is 65285, and 65285 - 65536 = -251.
    EXPECT_EQ(CGridCopy::EscapeRtf(QString::fromUtf16(u"\uFF05")).toStdString(), "\\u-251?");
    // The surrogates are 0xD835 and 0xDF0E: 55349 - 65536 = -10187 and 57102 - 65536 = -8434.
    EXPECT_EQ(CGridCopy::EscapeRtf(QString::fromUtf16(u"\U0001D70E")).toStdString(),
              "\\u-10187?\\u-8434?");
    EXPECT_EQ(CGridCopy::EscapeRtf(QStringLiteral("plain 1.5")).toStdString(), "plain 1.5");
}

TEST(GridCopy, TextTableTabsAndCrLf)
{
    CFlexGrid grid;
    FillGrid(grid);
    // The last row ends in CR LF like the others, and the empty cell leaves two tabs side by side.
    EXPECT_EQ(CGridCopy::BuildTextTable(grid),
              QString::fromUtf16(u"Sieve Name\t% Passing\t{Spec}\r\n75 µm\t12.5%\ta\\b\r\nNo. 4\t\t≥ 90%\r\n"));
}

TEST(GridCopy, ClipboardHoldsBothForms)
{
    CFlexGrid grid;
    FillGrid(grid);
    CGridCopy::CopyToClipboard(grid);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(QString::fromLatin1(data->data(QStringLiteral("text/rtf"))), CGridCopy::BuildRtfTable(grid));
    EXPECT_EQ(data->text(), CGridCopy::BuildTextTable(grid));
}

// A grid with no rows copies as an empty table.
TEST(GridCopy, EmptyGrid)
{
    CFlexGrid grid;
    grid.SetRows(0);
    EXPECT_EQ(CGridCopy::BuildRtfTable(grid), QStringLiteral("{\\rtf1\\par }"));
    EXPECT_EQ(CGridCopy::BuildTextTable(grid), QString());
}

} // namespace
