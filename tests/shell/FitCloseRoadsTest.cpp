#include "editors/CEditMixFrame.h"
#include "editors/CMixFitDlg.h"
#include "editors/EditorCommands.h"
#include "db/CDataSources.h"
#include "db/CDataSourceInfo.h"
#include "model/CDataSourceBackup.h"
#include "model/CMix.h"
#include "shell/ExplorerCommands.h"
#include "tests/shell/DialogUser.h"
#include "tests/shell/ExplorerUser.h"
#include "tests/shell/MixFitUser.h"
#include "tests/shell/StoredBlend.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <array>

namespace {

using kivtest::ExplorerUserTest;
using kivtest::MixFitUser;
using P = CPrompter;

// The roads on which the explorer closes editors.
enum class Road { Exit, CloseButton, Disconnect, RemoveDatasource, Restore, Upgrade };

struct RoadCase
{
    Road road;
    int answer; // to the mix's "Save changes before closing?"
};

std::string RoadCaseName(const testing::TestParamInfo<RoadCase>& info)
{
    static const char* const roads[] = { "Exit", "CloseButton", "Disconnect", "RemoveDatasource",
                                         "Restore", "Upgrade" };
    const char* answer = info.param.answer == P::IDYES ? "Yes" : info.param.answer == P::IDNO ? "No" : "Cancel";
    return std::string(roads[int(info.param.road)]) + answer;
}

void PrintTo(const RoadCase& road, std::ostream* out)
{
    *out << RoadCaseName(testing::TestParamInfo<RoadCase>(road, 0));
}

// A stored mix with no unsaved edit, its fit running with the display on,
// and the user takes a road that closes its editor: the fit is asked to
// stop, the window says it closes then, and the mix's question comes once
// the fit has returned, before anything closes; the answer decides what
// the database holds. An unchanged sample's editor goes along the road.
class FitCloseRoadsTest : public ExplorerUserTest,
                          public testing::WithParamInterface<RoadCase>,
                          public MixFitUser
{
protected:
    void SetUp() override
    {
        ExplorerUserTest::SetUp();
        ds = AddSource(QStringLiteral("Lab"));
        ASSERT_NE(ds, 0);
        blend = kivtest::StoredBlend::Store(ds);
        ASSERT_NE(blend.mix, 0);
        sourceCount = app->GetDataSources().GetCount();
        if (GetParam().road == Road::Upgrade) {
            // A source that says it holds the schema before the current one
            // is offered the upgrade.
            CDataSources& sources = app->GetDataSources();
            ASSERT_TRUE(sources.ExecuteSQL(ds, QStringLiteral("UPDATE kiv_version SET vers_num = %1")
                                                   .arg(kOlderSchema)));
            sources.GetInfo(ds)->SetSchemaVersion(-1);
            ASSERT_EQ(sources.GetSchemaVersion(ds, false), kOlderSchema);
        }
        if (GetParam().road == Road::Restore) {
            QString path = backup;
            ASSERT_TRUE(CDataSourceBackup::BackupToFile(ds, path));
        }
        // The file the restore reads or the upgrade writes, chosen before
        // the editors are asked about.
        if (GetParam().road == Road::Restore || GetParam().road == Road::Upgrade)
            prompter->files = { backup };
    }
    static constexpr int kOlderSchema = 0x20002;

    // The road taken, as a user takes it, while the fit runs.
    void TakeRoad()
    {
        switch (GetParam().road) {
        case Road::Exit:
            EXPECT_TRUE(Pick(ID_APP_EXIT));
            break;
        case Road::CloseButton:
            // The explorer hides while editors are open; the editors' own
            // windows are closed next, the sample's at once.
            frame->close();
            Settle();
            ASSERT_TRUE(sample && mix);
            sample->close();
            Settle();
            mix->close();
            Settle();
            break;
        case Road::Disconnect:
            ClickNode(ds);
            EXPECT_TRUE(Pick(ID_DATASOURCE_DISCONNECT));
            break;
        case Road::RemoveDatasource:
            ClickNode(ds);
            EXPECT_TRUE(Pick(ID_DATASOURCE_REMOVE));
            break;
        case Road::Restore:
            ClickNode(ds);
            EXPECT_TRUE(Pick(ID_DATASOURCE_RESTORE));
            break;
        case Road::Upgrade:
            ClickNode(ds);
            EXPECT_TRUE(Pick(ID_DATASOURCE_UPGRADE));
            break;
        }
    }
    // What the road did once it went on: the program ended, the source
    // disconnected or removed, the restore's file read (its content, not
    // taken, shown), the upgrade's backup written and read so.
    bool RoadCompleted() const
    {
        switch (GetParam().road) {
        case Road::Exit:
        case Road::CloseButton:
            // Ended: the explorer closed for good once no editor was left.
            return !frame->isVisible() && list->GetEditorCount() == 0;
        case Road::Disconnect:
            return !app->GetDataSources().IsConnected(ds);
        case Road::RemoveDatasource:
            return app->GetDataSources().GetCount() == sourceCount - 1;
        case Road::Upgrade:
            if (!QFileInfo::exists(backup))
                return false;
            [[fallthrough]];
        case Road::Restore:
            return std::any_of(prompter->messages.begin(), prompter->messages.end(), [](const QString& text) {
                return text.startsWith(QStringLiteral("The backup file holds"));
            });
        }
        return false;
    }
    std::array<double, 3> StoredProportions() const
    {
        std::array<double, 3> stored{};
        const std::array<int32_t, 3> samples{ blend.gravel, blend.sand, blend.filler };
        for (size_t i = 0; i < samples.size(); ++i)
            stored[i] = Db(QStringLiteral("Lab"))
                            .Scalar(QStringLiteral("SELECT proportion FROM kiv_mix_samples WHERE mixes_id = %1 "
                                                   "AND samples_id = %2")
                                        .arg(blend.mix)
                                        .arg(samples[i]))
                            .toDouble();
        return stored;
    }
    static QProgressBar* Progress(CEditMixFrame& editor)
    {
        return kivtest::Control<QProgressBar>(editor.GetFitDlg(), "progressBar");
    }

    // The editors open while the mix's question waits: the sample's closed
    // on its own road before.
    int EditorsWaiting() const { return GetParam().road == Road::CloseButton ? 1 : 2; }

    QTemporaryDir m_files;
    const QString backup = m_files.filePath(QStringLiteral("lab.bak"));
    uint8_t ds = 0;
    uint8_t sourceCount = 0;
    kivtest::StoredBlend blend;
    QPointer<CEditItemFrame> sample;
    QPointer<CEditMixFrame> mix;
};

TEST_P(FitCloseRoadsTest, TheMixIsAskedAboutOnceTheFitHasReturned)
{
    const QString save = QStringLiteral("Save changes before closing?");
    const QString waiting = QStringLiteral("Closing after the fit has stopped");
    ClickNode(ds, KindSample);
    sample = OpenByDoubleClick(QStringLiteral("Sand"));
    ASSERT_TRUE(sample);
    ClickNode(ds, KindMix);
    mix = qobject_cast<CEditMixFrame*>(OpenByDoubleClick(QStringLiteral("Blend")));
    ASSERT_TRUE(mix);
    ChooseSpec(*mix);
    PickInEditor(*mix, ID_UNLOCK_ALL);
    ASSERT_FALSE(mix->GetMix()->IsModified()) << "no unsaved edit before the fit";

    // Restore and Upgrade ask first whether to go on; then the mix's
    // question; the file's content is not taken, so the source keeps what
    // the answer stored.
    if (GetParam().road == Road::Restore || GetParam().road == Road::Upgrade)
        prompter->answers.push_back(P::IDYES);
    prompter->answers.push_back(GetParam().answer);

    struct
    {
        int questions = -1;
        int editors = 0;
        bool fitting = false;
        QString status;
        QString afterTip;
        QString whenReturned;
        int pass = 0;
    } during;
    struct
    {
        bool fitting = true;
        int editors = 0;
        int pass = 0;
        std::array<double, 3> shown{};
    } asked;
    prompter->onMessage = [&](const QString& text) {
        if (text != save || !mix)
            return;
        asked.fitting = mix->GetMix()->IsFitRunning() || mix->GetFitDlg()->IsFitting();
        asked.editors = list->GetEditorCount();
        asked.pass = Progress(*mix)->value();
        for (int i = 0; i < 3; ++i)
            asked.shown[size_t(i)] = mix->GetMix()->GetProportion(i);
    };
    Fit(*mix, CMixFitDlg::kMaxIterations, true, [&] {
        TakeRoad();
        during.questions = int(prompter->messages.count(save));
        during.editors = list->GetEditorCount();
        if (!mix)
            return;
        during.fitting = mix->GetMix()->IsFitRunning();
        during.status = mix->statusBar()->currentMessage();
        during.pass = Progress(*mix)->value();
        // The pointer crosses a tool button on its way, or leaves the menu
        // bar the road was picked from: its prompt shows, then goes.
        mix->Commands().Action(ID_FILE_SAVE_ITEM)->showStatusText(mix);
        QStatusTipEvent left{ QString() };
        QCoreApplication::sendEvent(mix, &left);
        during.afterTip = mix->statusBar()->currentMessage();
        QObject::connect(mix->GetFitDlg(), &CMixFitDlg::FitEnded, mix, [&] {
            during.whenReturned = mix->statusBar()->currentMessage();
        });
    });
    Settle();
    Settle();
    prompter->onMessage = {};

    EXPECT_EQ(during.questions, 0) << "no question while the fit ran";
    EXPECT_EQ(during.editors, EditorsWaiting()) << "nothing closed while the fit ran";
    EXPECT_TRUE(during.fitting) << "the road was taken during the fit";
    EXPECT_EQ(during.status, waiting);
    EXPECT_EQ(during.afterTip, waiting) << "a prompt that came and went took the text away";
    EXPECT_EQ(during.whenReturned, waiting) << "shown until the fit has returned";
    ASSERT_EQ(prompter->messages.count(save), 1) << prompter->messages.join(u'|').toStdString();
    EXPECT_EQ(prompter->captions.value(prompter->messages.indexOf(save)), QStringLiteral("Blend [Lab]"));
    EXPECT_FALSE(asked.fitting) << "asked once the fit had returned";
    EXPECT_EQ(asked.editors, EditorsWaiting()) << "nothing closed before the answer";
    EXPECT_LE(asked.pass, during.pass + 1) << "stopped within one more pass";
    EXPECT_GT(std::abs(asked.shown[0] - 0.4) + std::abs(asked.shown[2] - 0.2), 1e-6)
        << "the fit moved the proportions";

    const std::array<double, 3> stored = StoredProportions();
    switch (GetParam().answer) {
    case P::IDYES:
        for (size_t i = 0; i < stored.size(); ++i)
            EXPECT_NEAR(stored[i], asked.shown[i], 1e-9) << "the fitted proportions, " << i;
        break;
    default:
        EXPECT_NEAR(stored[0], 0.4, 1e-9);
        EXPECT_NEAR(stored[1], 0.4, 1e-9);
        EXPECT_NEAR(stored[2], 0.2, 1e-9);
        break;
    }
    if (GetParam().answer == P::IDCANCEL) {
        EXPECT_EQ(list->GetEditorCount(), EditorsWaiting()) << "a Cancel keeps every editor";
        EXPECT_FALSE(RoadCompleted());
        ASSERT_TRUE(mix);
        EXPECT_TRUE(mix->GetMix()->IsModified()) << "the fit's result stays in the editor";
        EXPECT_TRUE(mix->statusBar()->currentMessage().isEmpty());
    } else {
        EXPECT_FALSE(sample || mix);
        EXPECT_TRUE(RoadCompleted());
    }
}

// Exit or Disconnect with two changed editors, Yes to both: the fitting
// mix and a sample renamed to a name its folder already holds. The fit is
// asked to stop, not waited for; the sample's save is refused, and that
// editor stays open with its changes, nothing of it written; the program
// and the source go on as they were.
class RefusedSaveOnTheRoadTest : public FitCloseRoadsTest
{
};

TEST_P(RefusedSaveOnTheRoadTest, TheRefusedEditorStaysWithItsChangesAndNothingEnds)
{
    ClickNode(ds, KindMix);
    mix = qobject_cast<CEditMixFrame*>(OpenByDoubleClick(QStringLiteral("Blend")));
    ASSERT_TRUE(mix);
    kivtest::Type(kivtest::Control<QLineEdit>(mix, "nameField"), QStringLiteral("Blend 2"));
    ChooseSpec(*mix);
    PickInEditor(*mix, ID_UNLOCK_ALL);
    ClickNode(ds, KindSample);
    sample = OpenByDoubleClick(QStringLiteral("Sand"));
    ASSERT_TRUE(sample);
    auto* name = kivtest::Control<QLineEdit>(sample, "nameField");
    kivtest::Type(name, QStringLiteral("Gravel"));

    prompter->answers = { P::IDYES, P::IDYES };
    int pass = 0;
    bool fitting = false;
    Fit(*mix, CMixFitDlg::kMaxIterations, true, [&] {
        TakeRoad();
        if (!mix)
            return;
        fitting = mix->GetMix()->IsFitRunning();
        pass = Progress(*mix)->value();
    });
    Settle();
    Settle();

    EXPECT_TRUE(fitting) << "the road was taken during the fit";
    const QString refusal = QStringLiteral(
        "There is already a sample in this folder with the name you have chosen.  Please enter a different name.");
    EXPECT_EQ(prompter->messages.count(refusal), 1) << prompter->messages.join(u'|').toStdString();
    ASSERT_TRUE(sample) << "the refused editor stays";
    EXPECT_EQ(name->text(), QStringLiteral("Gravel")) << "with its changes";
    EXPECT_TRUE(sample->GetItem()->IsModified());
    EXPECT_EQ(Db(QStringLiteral("Lab")).Scalar(QStringLiteral("SELECT sample_name FROM kiv_samples WHERE samples_id = %1").arg(blend.sand)),
              QStringLiteral("Sand")) << "nothing of it written";
    EXPECT_FALSE(RoadCompleted()) << "the program and the source go on";
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(app->GetDataSources().IsConnected(ds));
    ASSERT_TRUE(mix);
    EXPECT_FALSE(mix->IsBusy());
    EXPECT_LE(Progress(*mix)->value(), pass + 1) << "the fit stopped within one more pass";
}

INSTANTIATE_TEST_SUITE_P(Roads, RefusedSaveOnTheRoadTest,
                         testing::Values(RoadCase{ Road::Exit, P::IDYES }, RoadCase{ Road::Disconnect, P::IDYES }),
                         RoadCaseName);

std::vector<RoadCase> AllRoadCases()
{
    std::vector<RoadCase> cases;
    for (Road road : { Road::Exit, Road::CloseButton, Road::Disconnect, Road::RemoveDatasource, Road::Restore,
                       Road::Upgrade })
        for (int answer : { int(P::IDYES), int(P::IDNO), int(P::IDCANCEL) })
            cases.push_back({ road, answer });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Roads, FitCloseRoadsTest, testing::ValuesIn(AllRoadCases()), RoadCaseName);

} // namespace
