#include "editors/CEditMixFrame.h"
#include "editors/CEmailNoticeDlg.h"
#include "editors/EditorCommands.h"
#include "model/CItemDocument.h"
#include "model/CMix.h"
#include "model/ItemContainers.h"
#include "platform/CMailClient.h"
#include "platform/CProfile.h"
#include "platform/ui/CDialogRunner.h"
#include "tests/editors/EditorTest.h"
#include "tests/shell/DragUser.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeData>
#include <memory>

namespace editortest {
namespace {

using EditorDragTest = EditorTest;

// What the user would see as a drag enters the editor: the copy cursor
// or the no-drop cursor.
bool TakesDrag(CEditItemFrame& frame, const QMimeData& data)
{
    const kivtest::Drag drag{ data, frame.rect().center(), Qt::CopyAction | Qt::MoveAction };
    return drag.Over(&frame) == Qt::CopyAction;
}

bool Takes(uint8_t edited, uint8_t dragged)
{
    static const bool table[3][5] = {
        // sample mix   spec   fluid  sieve
        { false, false, true, false, true }, // sample editor
        { true, true, true, true, true },    // mix editor
        { false, false, false, true, true }, // specification editor
    };
    return table[edited - 1][dragged - 1];
}

TEST_F(EditorDragTest, TheAcceptanceTable)
{
    const uint8_t site = AddSecondSource();
    std::unique_ptr<QMimeData> data(NewItemDragData());
    for (uint8_t edited : { KindSample, KindMix, KindSpec }) {
        for (bool readOnly : { false, true }) {
            auto frame = readOnly ? OpenFromFile(edited)
                                  : OpenStored(edited, StoreItem(edited, QStringLiteral("Edited")));
            for (uint8_t dragged = KindSample; dragged <= KindSieve; ++dragged) {
                for (uint8_t source : { uint8_t(1), site }) {
                    SCOPED_TRACE(testing::Message() << "editor " << int(edited) << " read-only "
                                                    << readOnly << " dragged " << int(dragged)
                                                    << " from source " << int(source));
                    g_dragItems.RemoveAll();
                    EXPECT_FALSE(TakesDrag(*frame, *data)) << "empty drag list";
                    g_dragItems.Add(source, dragged, 7);
                    // Only the first item decides.
                    g_dragItems.Add(source, dragged == KindMix ? KindSample : KindMix, 8);
                    EXPECT_EQ(TakesDrag(*frame, *data),
                              !readOnly && source == 1 && Takes(edited, dragged));
                }
            }
        }
    }
    g_dragItems.RemoveAll();
}

TEST_F(EditorDragTest, ADragOfAnotherProgramIsRefused)
{
    auto frame = OpenStored(KindMix, StoreItem(KindMix, QStringLiteral("Blend")));
    g_dragItems.Add(1, KindSample, 7);
    std::unique_ptr<QMimeData> ours(NewItemDragData());
    EXPECT_TRUE(IsItemDragOfThisProcess(ours.get()));
    EXPECT_EQ(frame->OnDragOver(ours.get(), Qt::NoModifier, QPoint()), Qt::CopyAction);
    EXPECT_TRUE(TakesDrag(*frame, *ours));
    QMimeData theirs;
    for (const QString& format : ours->formats())
        theirs.setData(format, QByteArray("1"));
    EXPECT_FALSE(TakesDrag(*frame, theirs));
    QMimeData text;
    text.setText(QStringLiteral("Sand"));
    EXPECT_FALSE(TakesDrag(*frame, text));
    g_dragItems.RemoveAll();
}

// A drag the mix editor took has ended once the cursor left it: a later
// drag that the specification editor refuses is no drop on the mix.
TEST_F(EditorDragTest, ALaterDragRefusedElsewhereBringsAnEarlierEditorNothing)
{
    auto mix = OpenStored(KindMix, StoreItem(KindMix, QStringLiteral("Blend")));
    auto spec = OpenStored(KindSpec, StoreItem(KindSpec, QStringLiteral("Limits")));
    const CMix& blend = *static_cast<CEditMixFrame&>(*mix).GetMix();
    const int constituents = blend.GetConstituentCount();
    g_dragItems.Add(1, KindSample, StoreItem(KindSample, QStringLiteral("Sand")));
    std::unique_ptr<QMimeData> data(NewItemDragData());
    ASSERT_TRUE(TakesDrag(*mix, *data));
    const kivtest::Drag later{ *data, spec->rect().center() };
    EXPECT_FALSE(later.DropOn(spec.get())) << "a specification takes no sample";
    QCoreApplication::processEvents();
    EXPECT_EQ(blend.GetConstituentCount(), constituents) << "the sample went to the mix";
    g_dragItems.RemoveAll();
}

// File > E-mail... with the notice answered by the user and the mail
// program stubbed.
class EditorMailTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        CMailClient::SetSender([this](const QString& path) {
            attachments << path;
            return true;
        });
    }
    void TearDown() override
    {
        CMailClient::SetSender({});
        CDialogRunner::SetHandler({});
        EditorTest::TearDown();
    }
    // The notice answers OK, its box ticked or not.
    void AnswerNotice(bool tick)
    {
        CDialogRunner::SetHandler([this, tick](QDialog& dialog) {
            EXPECT_NE(qobject_cast<CEmailNoticeDlg*>(&dialog), nullptr);
            ++notices;
            dialog.findChild<QCheckBox*>(QStringLiteral("dontWarn"))->setChecked(tick);
            dialog.accept();
            return dialog.result();
        });
    }
    static int EmailWarning()
    {
        return CProfile::GetInt(QStringLiteral("Settings"), QStringLiteral("EmailWarning"), 1);
    }

    QStringList attachments;
    int notices = 0;
};

TEST_F(EditorMailTest, TickedTheNoticeNeverShowsAgain)
{
    auto frame = OpenStored(KindSample, StoreSample(QStringLiteral("Sand 0/4")));
    AnswerNotice(true);
    Pick(*frame, ID_FILE_SEND_MAIL);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(EmailWarning(), 0);
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_EQ(QFileInfo(attachments[0]).fileName(), QStringLiteral("Sand 0_4.orx"));
    CItemDocument sent;
    ASSERT_TRUE(sent.LoadFromFile(attachments[0]));
    EXPECT_EQ(sent.GetItem()->GetName(), QStringLiteral("Sand 0/4"));
    Pick(*frame, ID_FILE_SEND_MAIL);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(attachments.size(), 2);
}

TEST_F(EditorMailTest, NotTickedTheNoticeShowsEachTime)
{
    auto frame = OpenStored(KindSpec, StoreSpec(QStringLiteral("Band")));
    AnswerNotice(false);
    Pick(*frame, ID_FILE_SEND_MAIL);
    Pick(*frame, ID_FILE_SEND_MAIL);
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(EmailWarning(), 1);
    EXPECT_EQ(attachments.size(), 2);
    CDialogRunner::SetHandler([](QDialog& dialog) {
        dialog.reject();
        return dialog.result();
    });
    Pick(*frame, ID_FILE_SEND_MAIL);
    EXPECT_EQ(attachments.size(), 2);
}

} // namespace
} // namespace editortest
