#include "tests/editors/GradingPanesTest.h"
#include "tests/support/TestShots.h"
#include "tests/support/TextRecorder.h"

#include "editors/CEditSampleFrame.h"
#include "model/CItemDocument.h"
#include "panes/CFlexGrid.h"
#include "panes/CGradingPlot.h"
#include "panes/CGradingView.h"
#include "panes/CSizeDockGridBar.h"
#include "panes/IEditItemFrame.h"
#include "panes/PaneCommands.h"
#include "platform/CProfile.h"
#include "platform/ui/CCommandTable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTableWidget>
#include <QTest>

namespace editortest {
namespace {

constexpr int32_t kWater = 1;

class GradingViewTest : public GradingPanesTest
{
};

QStringList Texts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

TEST_F(GradingViewTest, ChartOptionsStartFromTheDefaultsAndComeBack)
{
    auto frame = OpenStored(KindSample, StoreGradedSample({ { kSieve19, 400.0 } }));
    CGradingPlot* plot = frame->GetGradingView()->GetPlot();
    EXPECT_EQ(plot->GetSemiLog(), 1);
    EXPECT_EQ(plot->GetLargestSieveFirst(), 1);
    EXPECT_EQ(plot->GetGraphPaper(), 0);
    EXPECT_EQ(plot->GetCrossHairs(), 0);
    EXPECT_TRUE(Enabled(*frame, ID_GRAPH_LINEAR));
    Pick(*frame, ID_GRAPH_LINEAR);
    EXPECT_EQ(plot->GetSemiLog(), 0);
    frame->Commands().UpdateActions();
    EXPECT_TRUE(frame->Commands().Action(ID_GRAPH_LINEAR)->isChecked());
    EXPECT_FALSE(frame->Commands().Action(ID_GRAPH_SEMILOG)->isChecked());
    plot->SetGraphPaper(1);
    EXPECT_TRUE(frame->CloseFrame());

    auto again = OpenStored(KindSample, StoreGradedSample({ { kSieve4, 400.0 } }));
    EXPECT_EQ(again->GetGradingView()->GetPlot()->GetSemiLog(), 0);
    EXPECT_EQ(again->GetGradingView()->GetPlot()->GetGraphPaper(), 1);
    EXPECT_EQ(again->GetGradingView()->GetPlot()->GetLargestSieveFirst(), 1);
}

TEST_F(GradingViewTest, AViewWhosePlotWasNotCreatedLeavesTheChartOptionsAlone)
{
    const QString section = QStringLiteral("GradingView");
    CProfile::WriteInt(section, QStringLiteral("SemiLog"), 1);
    CProfile::WriteInt(section, QStringLiteral("LargestSieveFirst"), 1);
    CProfile::WriteInt(section, QStringLiteral("GraphPaper"), 1);
    CGradingView view;
    ASSERT_FALSE(view.GetPlot()->IsCreated());
    view.SaveSettings();
    EXPECT_EQ(CProfile::GetInt(section, QStringLiteral("SemiLog"), -1), 1);
    EXPECT_EQ(CProfile::GetInt(section, QStringLiteral("LargestSieveFirst"), -1), 1);
    EXPECT_EQ(CProfile::GetInt(section, QStringLiteral("GraphPaper"), -1), 1);
    CProfile::RemoveValue(section, QStringLiteral("GraphPaper"));
}

TEST_F(GradingViewTest, TheFlashTakesTheConstituentByPosition)
{
    const int32_t sample = StoreGradedSample({ { kSieve19, 400.0 } });
    auto frame = OpenStored(KindMix, StoreGradedMix(sample, { kSieve19 }, 0, kWater));
    CGradingView* view = frame->GetGradingView();
    view->FlashConstituent(1); // the fluid
    EXPECT_FALSE(view->IsFlashing());
    view->FlashConstituent(5);
    EXPECT_FALSE(view->IsFlashing());
    view->FlashConstituent(0);
    EXPECT_TRUE(view->IsFlashing());
    QTest::qWait(1000);
    view->FlashConstituent(0); // restarts
    QTest::qWait(1300);
    EXPECT_TRUE(view->IsFlashing());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->IsFlashing(); }, 1500));
}

TEST_F(GradingViewTest, APaneFlashesAConstituentThroughItsEditor)
{
    const int32_t sample = StoreGradedSample({ { kSieve19, 400.0 } });
    auto frame = OpenStored(KindMix, StoreGradedMix(sample, { kSieve19 }, 0, kWater));
    IEditItemFrame& editor = *frame;
    editor.FlashConstituent(1); // the fluid
    EXPECT_FALSE(frame->GetGradingView()->IsFlashing());
    editor.FlashConstituent(0);
    EXPECT_TRUE(frame->GetGradingView()->IsFlashing());
}

TEST_F(GradingViewTest, CopyGraphIsAnImageOfTheView)
{
    auto frame = OpenStored(KindSample, StoreGradedSample({ { kSieve19, 400.0 }, { kSieve4, 1.0 } }));
    CGradingView* view = frame->GetGradingView();
    view->GetPlot()->SetCrossHairs(1);
    Pick(*frame, ID_COPY_GRAPH);
    const QImage image = QApplication::clipboard()->image();
    EXPECT_EQ(image.size(), view->size());
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(image, view->GraphImage());
}

// However the editor shares its room, the view keeps at least ten lines of
// the graph's axis font, and at that size every percentage stands apart.
TEST_F(GradingViewTest, TheViewKeepsRoomForItsAxisLabels)
{
    auto frame = OpenStored(KindSample, StoreGradedSample({ { kSieve38, 10.0 }, { kSieve19, 400.0 },
                                                            { kSieve4, 100.0 }, { kSieve75u, 50.0 } }));
    CGradingView* view = frame->GetGradingView();
    QFont axis(QStringLiteral("Verdana"));
    axis.setPixelSize((7 * view->logicalDpiY() + 36) / 72);
    const int tenLines = 10 * QFontMetrics(axis, view).lineSpacing();
    const QSize least = view->minimumSizeHint();
    EXPECT_GE(least.height(), tenLines);
    EXPECT_GE(least.width(), tenLines);

    kivtest::TextRecorder recorder(least, view->logicalDpiY());
    {
        QPainter painter(&recorder);
        EXPECT_EQ(view->GetPlot()->PrintClient(painter, QRect(QPoint(0, 0), least)), S_OK);
    }
    QStringList percentages;
    for (const kivtest::TextRecorder::Text& text : recorder.texts)
        if (text.text.endsWith(u'%'))
            percentages << text.text;
    EXPECT_EQ(percentages, (QStringList{ "100%", "90%", "80%", "70%", "60%", "50%", "40%", "30%",
                                         "20%", "10%" }));
    EXPECT_EQ(kivtest::OverlappingTexts(recorder.texts), QStringList());
    EXPECT_EQ(kivtest::TextsOutside(recorder.texts, QRectF(QPointF(0, 0), QSizeF(least))),
              QStringList());
}

TEST_F(GradingViewTest, TheGraphMenuIsMadeOfTheEditorsCommands)
{
    for (uint8_t kind : { KindSample, KindMix, KindSpec }) {
        auto frame = OpenStored(kind, StoreItem(kind, QStringLiteral("Item")));
        std::unique_ptr<QMenu> menu(frame->GetGradingView()->CreateContextMenu(frame.get()));
        QStringList expected{ "Copy &Graph", "-", "Graph Pape&r", "&Cross-hairs",
                              "Graph &Style", "Sieve &Order" };
        if (kind != KindSpec)
            expected << "-" << "&Pie Chart";
        EXPECT_EQ(Texts(*menu), expected) << int(kind);
        EXPECT_EQ(menu->actions()[2], frame->Commands().Action(ID_GRAPH_PAPER));
        // The first entry, with a letter of its own here, copies the graph.
        QApplication::clipboard()->clear();
        ASSERT_TRUE(menu->actions()[0]->isEnabled());
        menu->actions()[0]->trigger();
        EXPECT_EQ(QApplication::clipboard()->image(), frame->GetGradingView()->GraphImage()) << int(kind);
    }
}

// A sample editor that records the sieve commands the grid asks for.
class RecordingSampleFrame : public CEditSampleFrame
{
public:
    using CEditSampleFrame::CEditSampleFrame;
    void EditSelectedSieve() override { ++edits; }
    void RemoveSieve() override { ++removes; }
    int edits = 0;
    int removes = 0;
};

TEST_F(GradingViewTest, TheGridsKeysAndDoubleClicksActOnSieveRowsOnly)
{
    const int32_t spec = StoreLimits({ { kSieve1, 0.5, 0.1 } });
    const int32_t id = StoreGradedSample({ { kSieve19, 400.0 }, { kSieve4, 300.0 } }, spec);
    auto document = std::make_unique<CItemDocument>();
    document->SetItemRef(1, KindSample, id);
    RecordingSampleFrame frame(std::move(document));
    frame.SetNotifyWnd(&recorder);
    frame.InitialUpdateFrame(true);
    SelectSpec(frame, 0);
    CFlexGrid& grid = Grid(frame);
    ASSERT_EQ(grid.GetRowData(3), -2);
    QTableWidget* table = grid.Table();

    struct Case
    {
        int row;
        int edits;
        int removes;
    };
    for (const Case& c : { Case{ 1, 1, 1 }, Case{ 3, 0, 0 }, Case{ 0, 0, 0 } }) {
        frame.edits = frame.removes = 0;
        grid.SetRow(c.row);
        emit grid.DblClick();
        QTest::keyClick(table, Qt::Key_Return);
        QTest::keyClick(table, Qt::Key_Delete);
        EXPECT_EQ(frame.edits, 2 * c.edits) << c.row;
        EXPECT_EQ(frame.removes, c.removes) << c.row;
    }

    std::unique_ptr<QMenu> menu;
    grid.SetRow(1);
    menu.reset(GridBar(frame).CreateContextMenu(&frame));
    EXPECT_EQ(Texts(*menu),
              (QStringList{ "&Edit Mass Retained for '19.1mm' sieve...\tReturn", "&Add Sieve...",
                            "&Remove '19.1mm' sieve...\tDel", "-", "C&hoose Sieves...", "-",
                            "Copy &Grading" }));
    grid.SetRow(3);
    menu.reset(GridBar(frame).CreateContextMenu(&frame));
    EXPECT_EQ(Texts(*menu), (QStringList{ "&Add Sieve...", "-", "C&hoose Sieves...", "-",
                                          "Copy &Grading" }));
}

TEST_F(GradingViewTest, AMixsGridMenuHasShowConstituentsAndNoEdit)
{
    const int32_t sample = StoreGradedSample({ { kSieve19, 400.0 } });
    auto frame = OpenStored(KindMix, StoreGradedMix(sample, { kSieve19 }));
    Grid(*frame).SetRow(1);
    std::unique_ptr<QMenu> menu(GridBar(*frame).CreateContextMenu(frame.get()));
    EXPECT_EQ(Texts(*menu), (QStringList{ "&Add Sieve...", "&Remove '19.1mm' sieve...\tDel", "-",
                                          "C&hoose Sieves...", "-", "Show &Constituents", "-",
                                          "Copy &Grading" }));
}

TEST_F(GradingViewTest, AReadOnlyEditorsGridDoesNothing)
{
    auto frame = OpenFromFile(KindSample);
    EXPECT_TRUE(GridBar(*frame).IsReadOnly());
    EXPECT_GT(Grid(*frame).GetRows(), 1);
}

} // namespace
} // namespace editortest

namespace editortest {
namespace {

// Pixels of the graph that are neither white nor the axes' black.
int ColouredPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            if (c != QColor(Qt::white) && c != QColor(Qt::black))
                ++n;
        }
    return n;
}

TEST_F(GradingViewTest, JourneyASampleAndAMixShowCurvesRowsAndTheChosenEnvelope)
{
    const int32_t spec = StoreLimits({ { kSieve19, 0.7, 0.5 }, { kSieve4, 0.4, 0.2 } });
    const int32_t sample = StoreGradedSample(
        { { kSieve38, 0.0 }, { kSieve19, 400.0 }, { kSieve4, 300.0 }, { kSieve75u, 200.0 } }, spec);
    auto sampleEditor = OpenStored(KindSample, sample);
    auto mixEditor = OpenStored(KindMix, StoreGradedMix(sample, { kSieve38, kSieve19, kSieve4 },
                                                        spec, kWater));
    for (CEditItemFrame* editor : { sampleEditor.get(), mixEditor.get() }) {
        CGradingView* view = editor->GetGradingView();
        EXPECT_GE(view->GetPlot()->GetNumGraphs(), 1);
        EXPECT_GE(Grid(*editor).GetRows(), 4);
        const QImage before = view->GraphImage();
        // The notice an editor's selector sends: envelope and coloured column.
        SelectSpec(*editor, 0);
        EXPECT_EQ(view->GetSpecIndex(), 0);
        EXPECT_EQ(Grid(*editor).GetTextMatrix(0, Grid(*editor).GetCols() - 1),
                  QStringLiteral("Specification"));
        EXPECT_GT(ColouredPixels(view->GraphImage()), ColouredPixels(before) + 100);
    }
    EXPECT_EQ(Grid(*sampleEditor).GetCell(2, 4).backColour, CSizeDockGridBar::kWithin);
    EXPECT_EQ(Grid(*mixEditor).GetCell(2, 2).backColour, CSizeDockGridBar::kWithin);
    SaveShot(*mixEditor, QStringLiteral("mix-editor-spec"));
}

} // namespace
} // namespace editortest
