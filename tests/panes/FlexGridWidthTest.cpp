#include "panes/CFlexGrid.h"
#include "panes/Twips.h"
#include "tests/support/ScreenRuns.h"

#include <QFont>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct TwipsCase
{
    int dpi, twips, pixels;
};

std::ostream& operator<<(std::ostream& os, const TwipsCase& c)
{
    return os << c.twips << " twips at " << c.dpi << " dpi";
}

class TwipsConversion : public testing::TestWithParam<TwipsCase>
{
};

TEST_P(TwipsConversion, RoundsToTheNearestPixel)
{
    EXPECT_EQ(TwipsToPixels(GetParam().twips, GetParam().dpi), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Widths, TwipsConversion,
                         testing::Values(TwipsCase{ 96, 1440, 96 }, TwipsCase{ 96, 1000, 67 },
                                         TwipsCase{ 96, 1500, 100 }, TwipsCase{ 120, 1000, 83 },
                                         TwipsCase{ 144, 1000, 100 }, TwipsCase{ 192, 1000, 133 },
                                         TwipsCase{ 72, 1500, 75 }, TwipsCase{ 96, 0, 0 },
                                         TwipsCase{ 96, 7, 0 }, TwipsCase{ 96, 8, 1 }));

// A width dragged to any number of pixels, stored in twips, shows again at
// exactly that many pixels: a twip is smaller than a pixel at these
// resolutions.
TEST(TwipsConversion, PixelsSurviveTheRoundTrip)
{
    for (int dpi : { 72, 96, 120, 144, 168, 192, 288 })
        for (int pixels = 0; pixels <= 2000; ++pixels)
            ASSERT_EQ(TwipsToPixels(PixelsToTwips(pixels, dpi), dpi), pixels) << pixels << " at " << dpi;
}

const int kWidths[] = { 0, 1, 7, 15, 1000, 1111, 1500, 2879 };

// On every screen of the platform, whatever its logical resolution, the
// widths read back as they were set and show in that screen's pixels. The
// normal run has one screen; the run below gives this test several.
TEST(FlexGridWidths, TwipsReadBackOnEveryScreen)
{
    if (qEnvironmentVariableIsSet("KIV_TEST_SCREENS")) {
        ASSERT_EQ(QGuiApplication::screens().size(), qEnvironmentVariableIntValue("KIV_TEST_SCREENS"));
    }
    CFlexGrid grid;
    grid.SetCols(int(std::size(kWidths)));
    grid.resize(400, 150);
    grid.show();
    for (int c = 0; c < grid.GetCols(); ++c)
        grid.SetColWidth(c, kWidths[c]);
    const QHeaderView* header = grid.Table()->horizontalHeader();
    for (QScreen* screen : QGuiApplication::screens()) {
        SCOPED_TRACE(screen->name().toStdString());
        grid.setScreen(screen);
        const int dpi = qRound(screen->logicalDotsPerInchX());
        ASSERT_EQ(grid.logicalDpiX(), dpi);
        for (int c = 0; c < grid.GetCols(); ++c) {
            EXPECT_EQ(grid.GetColWidth(c), kWidths[c]) << "moved to the screen, column " << c;
            EXPECT_EQ(header->sectionSize(c), TwipsToPixels(kWidths[c], dpi)) << "column " << c;
        }
        for (int c = 0; c < grid.GetCols(); ++c) {
            grid.SetColWidth(c, grid.GetColWidth(c));
            EXPECT_EQ(grid.GetColWidth(c), kWidths[c]) << "written back, column " << c;
        }
    }
}

// The test above, again on screens of 96, 72, 120, 144 and 192 dpi, in a
// run of this program on a platform configured with them.
TEST(FlexGridWidthsAtResolutions, ReadBackOnFiveScreens)
{
    if (QGuiApplication::screens().size() > 1)
        GTEST_SKIP() << "this is the run with several screens";
    QString screens;
    int x = 0;
    for (int dpi : { 96, 72, 120, 144, 192 }) {
        screens += QStringLiteral(R"({"name":"dpi%1","x":%2,"y":0,"width":800,"height":600,)"
                                  R"("logicalDpi":%1,"logicalBaseDpi":%1,"dpr":1},)")
                       .arg(dpi)
                       .arg(x);
        x += 800;
    }
    screens.chop(1);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KIV_TEST_SCREENS"), QStringLiteral("5"));
    kivtest::RunOnScreens(screens, QStringLiteral("FlexGridWidths.TwipsReadBackOnEveryScreen"), env);
}

// A drag of a column border by the user is stored, in twips, once: the
// grid's own showing of widths afterwards (a pane's refill) neither changes
// it nor moves the border again.
TEST(FlexGridWidths, UsersDragStoredOnce)
{
    CFlexGrid grid;
    grid.SetAllowUserResizing(CFlexGrid::flexResizeColumns);
    grid.SetRows(4);
    grid.SetCols(3);
    for (int c = 0; c < 3; ++c)
        grid.SetColWidth(c, 1000);
    grid.resize(400, 150);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QHeaderView* header = grid.Table()->horizontalHeader();
    const int before = header->sectionSize(0);
    QSignalSpy resized(header, &QHeaderView::sectionResized);

    const int y = header->height() / 2;
    const int edge = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
    QWidget* viewport = header->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(edge, y));
    for (int dx = 5; dx <= 37; dx += 8)
        QTest::mouseMove(viewport, QPoint(edge + dx, y));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(edge + 37, y));

    const int dragged = header->sectionSize(0);
    ASSERT_NE(dragged, before) << "the drag moved the border";
    EXPECT_GT(resized.count(), 1) << "the border followed the mouse";
    const int stored = grid.GetColWidth(0);
    EXPECT_EQ(stored, PixelsToTwips(dragged, grid.logicalDpiX()));
    EXPECT_EQ(grid.GetColWidth(1), 1000) << "the neighbour keeps its width";

    // A refill: the same columns, other widths written, this one written
    // back as read.
    grid.SetCols(3);
    grid.SetColWidth(1, 1200);
    grid.SetColWidth(0, grid.GetColWidth(0));
    EXPECT_EQ(grid.GetColWidth(0), stored);
    EXPECT_EQ(header->sectionSize(0), dragged);
}

// Without flexResizeColumns the borders stay where the grid put them.
TEST(FlexGridWidths, NoDragWithoutUserResizing)
{
    CFlexGrid grid;
    grid.SetCols(3);
    grid.resize(400, 150);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QHeaderView* header = grid.Table()->horizontalHeader();
    const int y = header->height() / 2;
    const int edge = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    QTest::mouseMove(header->viewport(), QPoint(edge + 30, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + 30, y));
    EXPECT_EQ(grid.GetColWidth(0), CFlexGrid::DefaultColWidth);
}

// A column widened for a long text narrows to the width set for it once
// the text is gone: no column keeps the width of a value it no longer
// shows.
TEST(FlexGridWidths, AColumnNarrowsAgainWhenItsWidestTextGoes)
{
    CFlexGrid grid;
    grid.SetRows(3);
    grid.SetCols(2);
    grid.SetTextMatrix(0, 1, QStringLiteral("% Retained"));
    grid.SetTextMatrix(1, 1, QStringLiteral("10.0%"));
    grid.SetTextMatrix(2, 1, QStringLiteral("40.0%"));
    grid.SetColWidth(1, 500);
    grid.FitColWidthsToText();
    const int ordinary = grid.GetColWidth(1);

    grid.SetTextMatrix(1, 1, QString(300, QLatin1Char('9')) + QStringLiteral(".0%"));
    grid.FitColWidthsToText();
    ASSERT_GT(grid.GetColWidth(1), 10 * ordinary);
    grid.SetTextMatrix(1, 1, QStringLiteral("10.0%"));
    grid.FitColWidthsToText();
    EXPECT_EQ(grid.GetColWidth(1), ordinary);
    EXPECT_EQ(grid.Table()->columnWidth(1), TwipsToPixels(ordinary, grid.logicalDpiX()));
}

// A grid fitted once, changed, its widths set narrow and fitted again is
// as wide as a grid made with the change from the start: widths measured
// before are taken again only for what did not change.
struct RefitCase
{
    const char* name;
    std::function<void(CFlexGrid&)> change;
};

void PrintTo(const RefitCase& c, std::ostream* out)
{
    *out << c.name;
}

class FlexGridRefit : public testing::TestWithParam<RefitCase>
{
protected:
    static void Fill(CFlexGrid& grid)
    {
        grid.SetRows(3);
        grid.SetCols(2);
        grid.SetTextMatrix(0, 0, QStringLiteral("Sieve"));
        grid.SetTextMatrix(0, 1, QStringLiteral("Passing"));
        grid.SetTextMatrix(1, 0, QStringLiteral("9.5mm"));
        grid.SetTextMatrix(1, 1, QStringLiteral("50.0%"));
        grid.SetTextMatrix(2, 0, QStringLiteral("4.75mm"));
        grid.SetTextMatrix(2, 1, QStringLiteral("7.5%"));
    }
    static void Narrow(CFlexGrid& grid)
    {
        for (int c = 0; c < grid.GetCols(); ++c)
            grid.SetColWidth(c, 60);
    }
};

TEST_P(FlexGridRefit, MeasuresAgainWhatChanged)
{
    CFlexGrid refitted;
    Fill(refitted);
    Narrow(refitted);
    refitted.FitColWidthsToText();
    GetParam().change(refitted);
    Narrow(refitted);
    refitted.FitColWidthsToText();

    CFlexGrid fresh;
    Fill(fresh);
    GetParam().change(fresh);
    Narrow(fresh);
    fresh.FitColWidthsToText();
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ(refitted.GetColWidth(c), fresh.GetColWidth(c)) << "column " << c;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FlexGridRefit,
    testing::Values(
        RefitCase{ "Nothing", [](CFlexGrid&) {} },
        RefitCase{ "LongerText",
                   [](CFlexGrid& g) { g.SetTextMatrix(2, 1, QStringLiteral("100.0% within limits")); } },
        RefitCase{ "ShorterText", [](CFlexGrid& g) { g.SetTextMatrix(0, 1, QStringLiteral("%")); } },
        RefitCase{ "Bold",
                   [](CFlexGrid& g) {
                       g.SetRow(2);
                       g.SetCol(0);
                       g.SetCellFontBold(true);
                   } },
        RefitCase{ "LargerFont",
                   [](CFlexGrid& g) {
                       QFont font = g.font();
                       font.setPointSizeF(font.pointSizeF() * 2.0);
                       g.setFont(font);
                   } },
        RefitCase{ "HeadingIntoTheBody", [](CFlexGrid& g) { g.SetFixedRows(0); } }),
    [](const testing::TestParamInfo<RefitCase>& info) { return std::string(info.param.name); });

} // namespace
