/*
 * Drives the common editor window through opening, saving, reverting, deleting and closing an
 * item, and through storing its window state. A typical test stores an item, opens an editor on it
 * and picks commands or types a name as the user would, with the answers to message boxes scripted
 * beforehand. It then compares the messages shown, the database rows and the notices sent. Notices
 * to the list are posted, so tests call sendPostedEvents before they read the recorder, while
 * those to the editor's own views arrive directly.
 */
#include "editors/CEditItemFrame.h"
#include "editors/CEditSampleFrame.h"
#include "editors/print/CItemPrintPreview.h"
#include "editors/EditorCommands.h"
#include "model/CItemDocument.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "panes/CGradingPlot.h"
#include "panes/CGradingView.h"
#include "platform/CProfile.h"
#include "tests/editors/EditorTest.h"
#include "tests/support/TestShots.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QLabel>
#include <QAction>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>

namespace editortest {
namespace {

using EditItemFrameTest = EditorTest;

TEST_F(EditItemFrameTest, AStoredSampleIsEditable)
{
    const int32_t id = StoreSample(QStringLiteral("Sand 0/4"));
    auto frame = OpenStored(KindSample, id);
    EXPECT_EQ(frame->GetItemDataSource(), 1);
    EXPECT_EQ(frame->GetItemKind(), KindSample);
    EXPECT_EQ(frame->GetItemId(), id);
    EXPECT_FALSE(frame->IsReadOnly());
    EXPECT_EQ(Pane(*frame, "readOnlyPane"), QStringLiteral("Editable"));
    EXPECT_EQ(Pane(*frame, "validPane"), QStringLiteral("Valid"));
    EXPECT_TRUE(frame->GetGradingView()->GetPlot()->IsCreated());
    // The expected text is taken from the plot's own setting, so the test holds whichever style
    // the plot starts with.
    EXPECT_EQ(Pane(*frame, "graphStylePane"),
              frame->GetGradingView()->GetPlot()->GetSemiLog() ? QStringLiteral("Semi-Log")
                                                    : QStringLiteral("Linear"));
    // This id is a command and hides the item's id declared above.
    for (int id : { ID_FILE_SAVE_ITEM, ID_FILE_DELETE_ITEM, ID_FILE_REVERT, ID_FILE_SEND_MAIL,
                    ID_FILE_CLOSE_EDITOR })
        EXPECT_TRUE(Enabled(*frame, id)) << id;
}

TEST_F(EditItemFrameTest, EachKindOpensInItsEditorWithTheFileMenu)
{
    const std::pair<uint8_t, const char*> kinds[] = { { KindSample, "CEditSampleFrame" },
                                                      { KindMix, "CEditMixFrame" },
                                                      { KindSpec, "CEditSpecFrame" } };
    for (const auto& [kind, name] : kinds) {
        auto frame = OpenStored(kind, StoreItem(kind, QStringLiteral("Shown")));
        EXPECT_EQ(frame->objectName(), QString::fromLatin1(name));
        auto* file = frame->findChild<QMenu*>(QStringLiteral("fileMenu"));
        ASSERT_NE(file, nullptr);
        QStringList texts;
        for (QAction* action : file->actions())
            texts << action->text();
        // The empty strings are the separators, whose actions have no text. The comparison fixes
        // the order of the entries as well as their wording, so a command added to the menu has to
        // be added here too.
        EXPECT_EQ(texts, (QStringList{ "&Save", "&Revert to saved...", "&Delete...", "",
                                       "Export to &File...", "E-&mail...", "", "Choose Fie&lds...",
                                       "", "&Print...", "Print Pre&view", "Print Se&tup...", "",
                                       "&Close\tAlt+F4" }));
        SaveShot(*frame, QString::fromLatin1(name));
    }
}

// An item read from a file: nothing changes it, closing never asks.
TEST_F(EditItemFrameTest, AnItemFileIsReadOnly)
{
    for (uint8_t kind : { KindSample, KindMix, KindSpec }) {
        SCOPED_TRACE(int(kind));
        auto frame = OpenFromFile(kind);
        SaveShot(*frame, QStringLiteral("read-only-%1").arg(kind));
        EXPECT_TRUE(frame->IsReadOnly());
        EXPECT_EQ(Pane(*frame, "readOnlyPane"), QStringLiteral("Read-Only"));
        EXPECT_FALSE(Enabled(*frame, ID_FILE_SAVE_ITEM));
        EXPECT_FALSE(Enabled(*frame, ID_FILE_DELETE_ITEM));
        EXPECT_FALSE(Enabled(*frame, ID_FILE_REVERT));
        EXPECT_TRUE(Enabled(*frame, ID_FILE_SEND_MAIL));
        EXPECT_FALSE(frame->Save());
        // Changes the item behind the editor's back, so the silent close below is due to the
        // editor being read-only and not to the item being unchanged.
        frame->GetItem()->SetName(QStringLiteral("Changed"));
        // Both lists are emptied so that only what closing causes is counted. The checks on
        // notices[0] below rely on this, since they read the whole list and not just the closing
        // notices.
        prompter.messages.clear();
        recorder.notices.clear();
        EXPECT_TRUE(frame->CloseFrame());
        EXPECT_TRUE(prompter.messages.isEmpty());
        QCoreApplication::sendPostedEvents(&recorder);
        ASSERT_EQ(recorder.Of(WM_KIV_EDITORCLOSED).size(), 1);
        EXPECT_EQ(recorder.notices[0].editor, frame.get());
        EXPECT_EQ(recorder.notices[0].first, EditorKey(kind, 0).Value());
    }
}

TEST_F(EditItemFrameTest, ANewItemIsSavedWithItsFolderInTheNotice)
{
    // The item is built in memory and not stored first, so the editor starts without a database
    // row. That is why Revert is disabled until the save.
    CSpec spec(1, 0, true);
    spec.SetName(QStringLiteral("Gravel"));
    spec.SetGroupId(0);
    auto document = std::make_unique<CItemDocument>();
    document->SetItem(&spec);
    auto frame = OpenDocument(std::move(document));
    EXPECT_FALSE(Enabled(*frame, ID_FILE_REVERT)); // never stored
    Pick(*frame, ID_FILE_SAVE_ITEM);
    const int32_t id = frame->GetItemId();
    EXPECT_EQ(Query(QStringLiteral("SELECT spec_name FROM kiv_specs WHERE specs_id = %1").arg(id)),
              QStringLiteral("Gravel"));
    QCoreApplication::sendPostedEvents(&recorder);
    ASSERT_EQ(recorder.Of(WM_KIV_ITEMSAVED).size(), 1);
    // The first value is the node of the folder, here group 0 as set above, and the second is the
    // id, which is read only after the save.
    EXPECT_EQ(recorder.notices[0].first, NodeKey(1, KindSpec, 0).Value());
    EXPECT_EQ(recorder.notices[0].second, id);
    EXPECT_TRUE(Enabled(*frame, ID_FILE_REVERT));
}

TEST_F(EditItemFrameTest, AnEmptyNameIsAskedForAndNothingIsSaved)
{
    const int32_t id = StoreSample(QStringLiteral("Sand"));
    auto frame = OpenStored(KindSample, id);
    TypeName(*frame, QString());
    Pick(*frame, ID_FILE_SAVE_ITEM);
    EXPECT_EQ(prompter.messages, QStringList{ QStringLiteral("Please specify a name for the sample.") });
    EXPECT_EQ(prompter.icons, QList<CPrompter::Icon>{ CPrompter::Error });
    QCoreApplication::sendPostedEvents(&recorder);
    EXPECT_TRUE(recorder.notices.isEmpty());
    // Reads the table and not the item in memory, which may already hold the empty name. The
    // stored row must keep the old one.
    EXPECT_EQ(Query(QStringLiteral("SELECT sample_name FROM kiv_samples WHERE samples_id = %1").arg(id)),
              QStringLiteral("Sand"));
}

// An editor whose own rule refuses the item, telling the user once.
class CRefusingFrame : public CEditSampleFrame
{
public:
    using CEditSampleFrame::CEditSampleFrame;
    // Shows its own message and then refuses, so a second message in the test below could only
    // come from the saving code.
    bool Validate() override
    {
        CPrompter::Get().MessageBox(QStringLiteral("refused"), CPrompter::OK, CPrompter::Error);
        return false;
    }
};

TEST_F(EditItemFrameTest, SaveStopsAtAFailedValidationWithOneMessage)
{
    auto document = std::make_unique<CItemDocument>();
    document->SetItemRef(1, KindSample, StoreSample(QStringLiteral("Sand")));
    // Built directly, since OpenStored offers no way to choose this subclass. The recorder must
    // therefore be set by hand; without it the empty notice list at the end would prove nothing.
    CRefusingFrame frame(std::move(document));
    frame.SetNotifyWnd(&recorder);
    frame.GetItem()->SetName(QStringLiteral("Changed"));
    Pick(frame, ID_FILE_SAVE_ITEM);
    EXPECT_EQ(prompter.messages, QStringList{ QStringLiteral("refused") });
    QCoreApplication::sendPostedEvents(&recorder);
    EXPECT_TRUE(recorder.notices.isEmpty());
}

// One way of closing a changed or unchanged sample, with the outcome expected. The name is emptied
// only when modify is set too, as emptyName has no effect by itself. The answers are used for the
// message boxes in order.
struct CloseCase
{
    const char* name;
    bool modify;
    bool emptyName;
    std::vector<int> answers;
    bool closes;
    int questions; // messages shown
    bool saved;
};

// TEST_P needs a fixture with a parameter, so these cases have their own class on top of the
// shared one.
class EditItemFrameCloseTest : public EditorTest, public testing::WithParamInterface<CloseCase>
{
};

// Types the change, if any, closes the editor and then checks the outcome from four sides: the
// return value, the messages, the notices and the stored name. A case that neither closes nor
// saves must therefore leave no notice of either type and the name Sand in the table.
TEST_P(EditItemFrameCloseTest, ClosingAsksAboutChanges)
{
    const CloseCase& c = GetParam();
    const int32_t id = StoreSample(QStringLiteral("Sand"));
    auto frame = OpenStored(KindSample, id);
    if (c.modify)
        TypeName(*frame, c.emptyName ? QString() : QStringLiteral("Changed"));
    prompter.answers.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(frame->CloseFrame(), c.closes);
    EXPECT_EQ(prompter.messages.size(), c.questions);
    if (c.questions > 0) {
        EXPECT_EQ(prompter.messages[0], QStringLiteral("Save changes before closing?"));
    }
    QCoreApplication::sendPostedEvents(&recorder);
    EXPECT_EQ(recorder.Of(WM_KIV_EDITORCLOSED).size(), c.closes ? 1 : 0);
    EXPECT_EQ(recorder.Of(WM_KIV_ITEMSAVED).size(), c.saved ? 1 : 0);
    EXPECT_EQ(Query(QStringLiteral("SELECT sample_name FROM kiv_samples WHERE samples_id = %1").arg(id)),
              c.saved ? QStringLiteral("Changed") : QStringLiteral("Sand"));
}

using P = CPrompter;
// In the last case the name is emptied and the user answers Yes. The save then shows the message
// about the missing name, which makes two messages, and fails, so CloseFrame returns false and the
// row stays Sand. The case names become part of the test names and must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditItemFrameCloseTest,
    testing::Values(CloseCase{ "Unmodified", false, false, {}, true, 0, false },
                    CloseCase{ "Cancel", true, false, { P::IDCANCEL }, false, 1, false },
                    CloseCase{ "No", true, false, { P::IDNO }, true, 1, false },
                    CloseCase{ "Yes", true, false, { P::IDYES }, true, 1, true },
                    // The name message, and the editor stays.
                    CloseCase{ "YesButTheSaveFails", true, true, { P::IDYES }, false, 2, false }),
    [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(EditItemFrameTest, ANewItemAsksBeforeClosing)
{
    CSample sample(1, 0, true);
    sample.SetName(QStringLiteral("Fresh"));
    auto document = std::make_unique<CItemDocument>();
    document->SetItem(&sample);
    // Nothing is typed after opening, yet closing asks, because this item has never been stored. A
    // stored sample left alone closes without a question, as the Unmodified case shows.
    auto frame = OpenDocument(std::move(document));
    prompter.answers = { P::IDCANCEL };
    EXPECT_FALSE(frame->CloseFrame());
    EXPECT_EQ(prompter.messages, QStringList{ QStringLiteral("Save changes before closing?") });
}

TEST_F(EditItemFrameTest, ClosingInPreviewOnlyEndsThePreview)
{
    auto frame = OpenStored(KindSample, StoreSample(QStringLiteral("Sand")));
    frame->ShowPrintPreview(new CItemPrintPreview);
    EXPECT_TRUE(frame->IsPrintPreview());
    // False means that the editor is still open: this call is used up by leaving the preview, and
    // the graph becomes the centre widget again. The second call closes the editor, without a
    // question since nothing was changed.
    EXPECT_FALSE(frame->CloseFrame());
    EXPECT_FALSE(frame->IsPrintPreview());
    EXPECT_EQ(frame->findChild<QStackedWidget*>(QStringLiteral("centre"))->currentWidget(),
              static_cast<QWidget*>(frame->GetGradingView()));
    EXPECT_TRUE(frame->CloseFrame());
    QCoreApplication::sendPostedEvents(&recorder);
    EXPECT_EQ(recorder.Of(WM_KIV_EDITORCLOSED).size(), 1);
}

TEST_F(EditItemFrameTest, TheWindowsCloseButtonAsksAndLeavesTheDestroyingToTheList)
{
    auto frame = OpenStored(KindSample, StoreSample(QStringLiteral("Sand")));
    frame->GetItem()->SetName(QStringLiteral("Changed"));
    prompter.answers = { P::IDCANCEL };
    frame->close();
    EXPECT_TRUE(frame->isVisible());
    prompter.answers = { P::IDNO };
    frame->close();
    QCoreApplication::sendPostedEvents(&recorder);
    // Counted after both attempts, so a single notice also proves that the cancelled one sent
    // none.
    EXPECT_EQ(recorder.Of(WM_KIV_EDITORCLOSED).size(), 1);
    EXPECT_TRUE(frame->isVisible()); // until the list destroys it
}

TEST_F(EditItemFrameTest, DeleteRemovesTheRowsAndTellsTheList)
{
    const int32_t id = StoreSample(QStringLiteral("Sand"));
    auto frame = OpenStored(KindSample, id);
    // No comes first and must leave no notice behind. The same command is then picked again with
    // Yes on the same editor, which shows that a refused deletion does not spoil a later one.
    prompter.answers = { P::IDNO };
    Pick(*frame, ID_FILE_DELETE_ITEM);
    EXPECT_EQ(prompter.messages, QStringList{ QStringLiteral("Delete this item?") });
    QCoreApplication::sendPostedEvents(&recorder);
    EXPECT_TRUE(recorder.notices.isEmpty());
    prompter.answers = { P::IDYES };
    Pick(*frame, ID_FILE_DELETE_ITEM);
    EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM kiv_samples WHERE samples_id = %1").arg(id)),
              QStringLiteral("0"));
    // The sieve rows are in a table of their own, so they are checked separately from the sample's
    // row.
    EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM kiv_sample_sieves WHERE samples_id = %1").arg(id)),
              QStringLiteral("0"));
    QCoreApplication::sendPostedEvents(&recorder);
    ASSERT_EQ(recorder.Of(WM_KIV_ITEMDELETED).size(), 1);
    EXPECT_EQ(recorder.notices[0].first, NodeKey(1, KindSample, 0).Value());
    EXPECT_EQ(recorder.notices[0].second, id);
}

TEST_F(EditItemFrameTest, RevertReloadsAChangedItemAfterYesOnly)
{
    const int32_t id = StoreSample(QStringLiteral("Sand"));
    auto frame = OpenStored(KindSample, id);
    NoticeRecorder view;
    // The filter sees events on their way to the view, so the test can tell what the view is told
    // without replacing it.
    frame->GetGradingView()->installEventFilter(&view);
    // Unchanged: enabled, but nothing is asked or reloaded.
    Pick(*frame, ID_FILE_REVERT);
    EXPECT_TRUE(prompter.messages.isEmpty());
    TypeName(*frame, QStringLiteral("Changed"));
    prompter.answers = { P::IDNO };
    Pick(*frame, ID_FILE_REVERT);
    EXPECT_EQ(frame->GetItem()->GetName(), QStringLiteral("Changed"));
    EXPECT_TRUE(view.notices.isEmpty()) << "nothing reloaded, nothing to hear";
    prompter.answers = { P::IDYES };
    Pick(*frame, ID_FILE_REVERT);
    // Messages add up over the test: the first is from the attempt answered No, the second from
    // this one. The attempt on the unchanged item added none.
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages[1].startsWith(QStringLiteral("This will reload the data")));
    EXPECT_EQ(frame->GetItem()->GetName(), QStringLiteral("Sand"));
    EXPECT_FALSE(frame->GetItem()->IsModified());
    // The view heard of it at once, and only after the reload: the
    // specification chosen again, then everything refreshed.
    ASSERT_FALSE(view.notices.isEmpty());
    EXPECT_EQ(view.notices.back().type, WM_KIV_REFRESHVIEWS);
    EXPECT_EQ(view.notices.back().first, 0u);
    EXPECT_EQ(view.notices.back().second, 0);
}

TEST_F(EditItemFrameTest, TheShowStateFollowsTheKindsSection)
{
    {
        // The test has written nothing to the section yet, so this is the starting state,
        // maximised. The block destroys the editor before the values below are written, so nothing
        // it might store on its way out can overwrite them.
        auto frame = OpenStored(KindSample, StoreSample(QStringLiteral("Sand")));
        EXPECT_TRUE(frame->isMaximized());
    }
    CProfile::WriteInt(QStringLiteral("SAMPLE"), QStringLiteral("maximized"), 0);
    // A size the editor can take: its graph keeps room for its labels.
    CProfile::WriteInt(QStringLiteral("SAMPLE"), QStringLiteral("width"), 720);
    CProfile::WriteInt(QStringLiteral("SAMPLE"), QStringLiteral("height"), 540);
    auto frame = OpenStored(KindSample, StoreSample(QStringLiteral("Gravel")));
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_EQ(frame->size(), QSize(720, 540));
}

TEST_F(EditItemFrameTest, DestroyingWritesSizeStateAndLayout)
{
    CProfile::WriteInt(QStringLiteral("SPEC"), QStringLiteral("maximized"), 0);
    auto frame = OpenStored(KindSpec, StoreSpec(QStringLiteral("Band")));
    // A pane this editor does not make itself.
    auto* dock = new QDockWidget(QStringLiteral("Extra"), frame.get());
    dock->setObjectName(QStringLiteral("59500"));
    frame->addDockWidget(Qt::LeftDockWidgetArea, dock);
    frame->resize(700, 500);
    // No layout has been stored for this section yet, so there is nothing to load, whatever panes
    // the editor has.
    EXPECT_FALSE(frame->CanLoadBarState(QStringLiteral("SPEC")));
    // The pointer gives up the editor first, so that it does not also delete the window that
    // DestroyWindow takes down.
    frame.release()->DestroyWindow();
    EXPECT_EQ(CProfile::GetInt(QStringLiteral("SPEC"), QStringLiteral("width"), 0), 700);
    EXPECT_EQ(CProfile::GetInt(QStringLiteral("SPEC"), QStringLiteral("height"), 0), 500);
    // The default is the opposite of the expected value, here and in the next line, so an entry
    // that was never written fails the check. The width and height above use 0 for the same
    // reason.
    EXPECT_EQ(CProfile::GetInt(QStringLiteral("SPEC"), QStringLiteral("maximized"), 1), 0);
    EXPECT_EQ(CProfile::GetInt(QStringLiteral("SPEC"), QStringLiteral("iconic"), 1), 0);

    // The same panes: the layout may be loaded; one pane fewer: it may not.
    auto again = OpenStored(KindSpec, StoreSpec(QStringLiteral("Band 2")));
    // This editor lacks the extra pane that was there when the layout was stored. Adding a dock
    // with the same object name makes the sets equal, and the answer changes to true. The MIX
    // section stays false, as no layout was stored there.
    EXPECT_FALSE(again->CanLoadBarState(QStringLiteral("SPEC")));
    auto* same = new QDockWidget(QStringLiteral("Extra"), again.get());
    same->setObjectName(QStringLiteral("59500"));
    again->addDockWidget(Qt::LeftDockWidgetArea, same);
    EXPECT_TRUE(again->CanLoadBarState(QStringLiteral("SPEC")));
    EXPECT_FALSE(again->CanLoadBarState(QStringLiteral("MIX")));
}

// Sizes below one millimetre appear in micrometres: 0.5 becomes 500 and 0.075 becomes 75. The
// percentage is cut and not rounded, so 0.257 gives 25 and 0.999 gives 99. The size is rounded:
// 9.999 becomes 10.00, keeping two decimals where 37.5 shows one.
TEST(EditItemFramePositionTest, ThePositionPaneCutsSizeAndPercent)
{
    EXPECT_EQ(CEditItemFrame::FormatPosition(0.5, 0.25), QStringLiteral(" (500µm, 25%)"));
    EXPECT_EQ(CEditItemFrame::FormatPosition(2.36, 0.257), QStringLiteral(" (2.36mm, 25%)"));
    EXPECT_EQ(CEditItemFrame::FormatPosition(37.5, 0.999), QStringLiteral(" (37.5mm, 99%)"));
    EXPECT_EQ(CEditItemFrame::FormatPosition(0.075, 0.0), QStringLiteral(" (75µm, 0%)"));
    EXPECT_EQ(CEditItemFrame::FormatPosition(9.999, 1.0), QStringLiteral(" (10.00mm, 100%)"));
}

TEST_F(EditItemFrameTest, ThePositionPaneShowsTheMouseOnlyOverTheGraph)
{
    auto frame = OpenStored(KindSample, StoreSample(QStringLiteral("Sand")));
    CGradingView* view = frame->GetGradingView();
    // Puts the cursor above and to the left of the window. The signal is then emitted by hand, and
    // the pane must stay empty, so the signal alone is not enough to fill it.
    QCursor::setPos(frame->mapToGlobal(QPoint(-50, -50)));
    emit view->GetPlot()->MouseOverGraph(2.36, 0.5);
    EXPECT_EQ(Pane(*frame, "positionPane"), QString());
    QCursor::setPos(view->mapToGlobal(view->rect().center()));
    // Some platforms ignore setPos, and then the rest cannot be tested. The skip leaves the
    // function here, after the check with the cursor outside has already run.
    if (QCursor::pos() != view->mapToGlobal(view->rect().center()))
        GTEST_SKIP() << "this platform does not move the cursor";
    EXPECT_EQ(Pane(*frame, "positionPane"), QStringLiteral(" (2.36mm, 50%)"));
}

} // namespace
} // namespace editortest
