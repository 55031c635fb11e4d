#include "tests/editors/PaneRoomTest.h"
#include "tests/editors/PaneRows.h"
#include "tests/editors/PaneTexts.h"
#include "tests/support/ScreenRuns.h"
#include "tests/support/TestShots.h"
#include "tests/support/TextFits.h"

#include "panes/CSizeDockGridBar.h"


namespace editortest {
namespace {

// A screen that holds the largest window of these tests whole.
constexpr QSize kLargeScreen(2000, 1200);

// The layout an editor stored, found again where it no longer fits: at
// another scale, or in a larger window.
class StoredLayoutRoomTest : public PaneRoomTest, public testing::WithParamInterface<uint8_t>
{
protected:
    void SetUp() override
    {
        PaneRoomTest::SetUp();
        int32_t spec = 0;
        m_nSample = StoreLabSample(spec, true);
        m_nMix = StoreLabMix(m_nSample, spec);
    }

    std::unique_ptr<CEditItemFrame> Open(QSize size)
    {
        return OpenSized(GetParam(), GetParam() == KindSample ? m_nSample : m_nMix, size,
                         QStringLiteral("Combined 20mm concrete"));
    }

    // The editor closed as the user closes it: its layout is stored.
    static void Close(std::unique_ptr<CEditItemFrame>& frame) { frame.release()->DestroyWindow(); }

    // What the user sees of the columns and rows: every column inside its
    // view and every text whole; no pane hiding rows beside another's room.
    static void ExpectSharedByNeed(CEditItemFrame& frame)
    {
        QStringList columns;
        for (const QString& cut : CutPaneTexts(frame))
            if (!cut.contains(QStringLiteral(" row ")) && !cut.contains(QStringLiteral("vertical scroll bar")))
                columns << cut;
        EXPECT_EQ(columns, QStringList());
        EXPECT_EQ(RoomBesideHiddenRows(frame), QStringList());
    }

    int32_t m_nSample = 0;
    int32_t m_nMix = 0;
};

TEST_P(StoredLayoutRoomTest, ALayoutStoredAtTheDesktopsFontIsSharedAgainAtALargerOne)
{
    if (kivtest::RanOnScreenOf(kLargeScreen))
        return;
    std::unique_ptr<CEditItemFrame> frame = Open(QSize(1400, 900));
    ASSERT_FALSE(HasFailure());
    Close(frame);
    const kivtest::ScaledFont font(1.5);
    frame = Open(QSize(1400, 900));
    ASSERT_FALSE(HasFailure());
    ExpectSharedByNeed(*frame);
    SaveShot(*frame, QStringLiteral("stored-layout-%1-larger-font").arg(QLatin1String(Name(GetParam()))));
}

TEST_P(StoredLayoutRoomTest, ALayoutStoredFromASmallWindowIsSharedAgainWhenTheWindowIsMaximised)
{
    if (kivtest::RanOnScreenOf(kLargeScreen))
        return;
    std::unique_ptr<CEditItemFrame> frame = Open(QSize(900, 620));
    ASSERT_FALSE(HasFailure());
    Close(frame);
    frame = Open(QSize(900, 620));
    ASSERT_FALSE(HasFailure());
    frame->showMaximized();
    QCoreApplication::processEvents();
    ExpectSharedByNeed(*frame);
    // Every row, as the same editor opened maximised shows them.
    EXPECT_EQ(HiddenRows(*frame), QStringList());
}

// Where the stored layout still fits, the user's proportions stand.
TEST_P(StoredLayoutRoomTest, TheUsersProportionsStandWhereTheyStillFit)
{
    if (kivtest::RanOnScreenOf(kLargeScreen))
        return;
    // Wide enough for the pie to give up room it does not need.
    std::unique_ptr<CEditItemFrame> frame = Open(QSize(1800, 900));
    ASSERT_FALSE(HasFailure());
    CSizeDockBar* grading = frame->GetGridBar();
    DragBorderRightOf(*frame, *grading, 60);
    const int dragged = grading->width();
    EXPECT_GE(dragged, grading->NeededSize().width() + 40);
    Close(frame);
    frame = Open(QSize(1800, 900));
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(frame->GetGridBar()->width(), dragged);
    frame->resize(1900, 950);
    QCoreApplication::processEvents();
    EXPECT_GE(frame->GetGridBar()->width(), dragged);
}

INSTANTIATE_TEST_SUITE_P(Editors, StoredLayoutRoomTest, testing::Values(KindSample, KindMix),
                         [](const testing::TestParamInfo<uint8_t>& info) {
                             return info.param == KindSample ? "Sample" : "Mix";
                         });

} // namespace
} // namespace editortest
