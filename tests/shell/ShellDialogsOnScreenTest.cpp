#include "platform/ui/CDialogRunner.h"
#include "tests/shell/DialogUser.h"
#include "tests/shell/ExplorerDialogs.h"
#include "tests/support/ScreenRuns.h"
#include "tests/support/TestShots.h"
#include "tests/support/WindowOnScreen.h"

#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using namespace kivtest;

using ShellDialogsOnScreenTest = ExplorerDialogTest;

// On 1024 x 768 at the desktop's font and at 1.5 times it, and on 1400 x
// 900 at 1.5 times it, every dialog of the explorer, New Datasource among
// them and the preferences on each of their tabs, opens as the program
// opens it wholly on the screen, its minimum within the screen too, and
// cuts none of its texts.
TEST_F(ShellDialogsOnScreenTest, EveryDialogOpensWhollyOnTheSmallScreens)
{
    if (RanOnSmallScreens())
        return;
    const uint8_t ds =
        sources.Add(QStringLiteral("Lab"), QStringLiteral("DRIVER=SQLite3;Database=/nonexistent/kiv.db"), false);
    CUpdateCheck check;
    std::vector<std::pair<const char*, MakeExplorerDialog>> dialogs = ExplorerDialogs(sources, prompter, check, ds);
    dialogs.emplace_back("NewDatasource", [] { return std::make_unique<CNewDataSourceDlg>(); });
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        std::unique_ptr<QDialog> dialog = make();
        const CDialogRunner::Handler previous = CDialogRunner::SetHandler([&](QDialog& shown) {
            ShowActive(&shown);
            auto* tabs = shown.findChild<QTabWidget*>();
            for (int tab = 0; tab < (tabs ? tabs->count() : 1); ++tab) {
                SCOPED_TRACE(testing::Message() << "tab " << tab);
                if (tabs)
                    tabs->setCurrentIndex(tab);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                EXPECT_EQ(OnScreenFaults(shown).join(u'|').toStdString(), "");
                SaveShot(shown, QStringLiteral("onscreen-%1-%2").arg(QString::fromLatin1(name)).arg(tab));
            }
            shown.reject();
            return int(QDialog::Rejected);
        });
        CDialogRunner::Run(*dialog);
        CDialogRunner::SetHandler(previous);
    }
}

} // namespace
