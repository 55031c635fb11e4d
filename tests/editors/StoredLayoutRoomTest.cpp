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
class StoredLayoutTest : public PaneRoomTest
{
protected:
    void SetUp() override
    {
        PaneRoomTest::SetUp();
        int32_t spec = 0;
        m_nSample = StoreLabSample(spec, true);
        m_nMix = StoreLabMix(m_nSample, spec);
    }

    int32_t Id(uint8_t kind) const { return kind == KindSample ? m_nSample : m_nMix; }

    std::unique_ptr<CEditItemFrame> Open(uint8_t kind, QSize size)
    {
        return OpenSized(kind, Id(kind), size, kSpecName);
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

    static inline const QString kSpecName = QStringLiteral("Combined 20mm concrete");
    int32_t m_nSample = 0;
    int32_t m_nMix = 0;
};

class StoredLayoutRoomTest : public StoredLayoutTest, public testing::WithParamInterface<uint8_t>
{
protected:
    std::unique_ptr<CEditItemFrame> Open(QSize size) { return StoredLayoutTest::Open(GetParam(), size); }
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

// The scales a layout is stored at and restored at, as Qt runs a desktop
// font that many times larger.
struct ScaleCase
{
    double stored;
    double restored;
};

// The same user's editors, maximised as they start, started again on the
// same screen after the desktop's scale changed: the runs share one profile.
// A scale keeps the layout in logical pixels; what changes is the room the
// screen gives (a 1400 x 900 screen at 1.5 is 933 x 600 of them).
class StoredLayoutScaleTest : public StoredLayoutTest, public testing::WithParamInterface<ScaleCase>
{
protected:
    std::unique_ptr<CEditItemFrame> OpenAsLeft(uint8_t kind)
    {
        std::unique_ptr<CEditItemFrame> frame = OpenStored(kind, Id(kind));
        PickFirstSpec(*frame, kSpecName);
        return frame;
    }
};

TEST_P(StoredLayoutScaleTest, ALayoutStoredAtOneScaleIsSharedAgainAtTheOther)
{
    const ScaleCase scales = GetParam();
    const int step = kivtest::StepOfThisRun();
    if (step < 0) {
        kivtest::RunInSteps(QSize(1400, 900), { scales.stored, scales.restored });
        return;
    }
    // The first run stores the layouts, the second finds them.
    for (const uint8_t kind : { KindSample, KindMix }) {
        SCOPED_TRACE(Name(kind));
        std::unique_ptr<CEditItemFrame> frame =
            step == 0 ? OpenAsStarted(kind, Id(kind), kSpecName) : OpenAsLeft(kind);
        ASSERT_TRUE(frame);
        if (step == 1) {
            EXPECT_TRUE(frame->isMaximized());
            ExpectSharedByNeed(*frame);
            SaveShot(*frame, QStringLiteral("stored-layout-%1-at-%2-restored-at-%3")
                                 .arg(QLatin1String(Name(kind)))
                                 .arg(scales.stored)
                                 .arg(scales.restored));
        }
        Close(frame);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, StoredLayoutScaleTest,
                         testing::Values(ScaleCase{ 1.0, 1.5 }, ScaleCase{ 1.5, 1.0 }),
                         [](const testing::TestParamInfo<ScaleCase>& info) {
                             return info.param.stored == 1.0 ? "StoredAt1RestoredAt1_5" : "StoredAt1_5RestoredAt1";
                         });

} // namespace
} // namespace editortest
