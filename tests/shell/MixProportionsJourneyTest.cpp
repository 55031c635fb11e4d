/*
 * Stores a mix of three samples, changes its proportions in the editor with the mouse, and checks
 * that the editor, the database and a second opening of the editor agree. The fixture joins two
 * sets of helpers: one works the explorer and its windows, the other reads and clicks the editor's
 * rows. The samples are stored first because the mix refers to them by id. The percentages read
 * after the drag are what the stored row and the reopened editor are later compared with.
 */
#include "editors/CEditMixFrame.h"
#include "editors/EditorCommands.h"
#include "model/CMix.h"
#include "panes/CColourSliderCtrl.h"
#include "panes/CSizeDockPropsBar.h"
#include "tests/shell/ExplorerUser.h"
#include "tests/shell/ProportionsUser.h"

#include <QAction>

namespace {

using kivtest::ExplorerUserTest;
using kivtest::ProportionsUser;

// A user sets a mix's proportions with the sliders of its editor, opened
// from the explorer, saves and closes it, and opens it again.
class MixProportionsJourneyTest : public ExplorerUserTest, public ProportionsUser
{
protected:
    // Null when what opened is not a CEditMixFrame, so callers assert the result before using it.
    CEditMixFrame* OpenMix(const QString& name)
    {
        return qobject_cast<CEditMixFrame*>(OpenByDoubleClick(name));
    }
};

TEST_F(MixProportionsJourneyTest, SlidersSetTheStoredProportions)
{
    const uint8_t ds = AddSource(QStringLiteral("Lab"));
    const int32_t gravel = StoreSample(ds, QStringLiteral("Gravel"));
    const int32_t sand = StoreSample(ds, QStringLiteral("Sand"));
    const int32_t filler = StoreSample(ds, QStringLiteral("Filler"));
    CMix mix(ds, 0, true);
    mix.SetName(QStringLiteral("Blend"));
    // Proportions are fractions of 1: 0.4 + 0.4 + 0.2, shown as 40.0%, 40.0% and 20.0%.
    mix.AddSample(gravel, 0.4, CMix::NoColour, false);
    mix.AddSample(sand, 0.4, CMix::NoColour, false);
    mix.AddSample(filler, 0.2, CMix::NoColour, false);
    ASSERT_TRUE(mix.Save());
    ClickNode(ds, KindMix);
    CEditMixFrame* editor = OpenMix(QStringLiteral("Blend"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Percents(*editor), (QStringList{ "40.0%", "40.0%", "20.0%" }));

    // Two unlocked; the first dragged to the right with the mouse.
    ClickCell(*editor, 0, 4);
    ClickCell(*editor, 1, 4);
    CColourSliderCtrl* slider = Rows(*editor).GetSliderCtrl(0, 1);
    const QPoint from = slider->ThumbRect().center();
    QTest::mousePress(slider, Qt::LeftButton, {}, from);
    // Moves of 12 to 60 pixels end at the point where the button is released.
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(slider, from + QPoint(12 * step, 0));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, from + QPoint(60, 0));
    Settle();
    const QStringList shown = Percents(*editor);
    EXPECT_NE(shown[0], QStringLiteral("40.0%"));
    EXPECT_EQ(shown[2], QStringLiteral("20.0%")) << "the locked one keeps its share";

    // A disabled QAction ignores trigger(), so the actions are updated after the drag and before
    // saving.
    editor->Commands().UpdateActions();
    editor->Commands().Action(ID_FILE_SAVE_ITEM)->trigger();
    Settle();
    editor->close();
    Settle();
    // With no editor left, the next OpenMix cannot return the old one.
    EXPECT_EQ(list->GetEditorCount(), 0);

    const QString rows = QStringLiteral("FROM kiv_mix_samples WHERE mixes_id = %1").arg(mix.GetId());
    EXPECT_NEAR(Db(QStringLiteral("Lab")).Scalar(QStringLiteral("SELECT SUM(proportion) ") + rows).toDouble(), 1.0, 1e-9);
    const double first = Db(QStringLiteral("Lab"))
                             .Scalar(QStringLiteral("SELECT proportion ") + rows
                                     + QStringLiteral(" AND samples_id = %1").arg(gravel))
                             .toDouble();
    // The stored fraction is rounded as the editor shows it: 0.456 would read "45.6%".
    EXPECT_EQ(QString::asprintf("%.1lf%%", first * 100.0), shown[0]);

    editor = OpenMix(QStringLiteral("Blend"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Percents(*editor), shown);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(Rows(*editor).GetCheck(row, 4), 1) << "locked again on opening";
    EXPECT_TRUE(prompter->messages.isEmpty()) << prompter->messages.join(u'|').toStdString();
}

} // namespace
