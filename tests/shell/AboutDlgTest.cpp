/*
 * Checks the system texts for free disk space and physical memory, and the About dialog that shows
 * them. The text functions are tested first, with fixed byte counts and a made-up meminfo file, so
 * exact results can be expected under a set locale. Values read from the running machine are
 * checked for their form only. The dialog tests then look up its controls by object name and send
 * it a click and a help request.
 */
#include "shell/dialogs/CAboutDlg.h"
#include "shell/CSystemInfo.h"
#include "tests/shell/DialogUser.h"
#include "tests/support/LocaleScope.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWhatsThis>
#include <gtest/gtest.h>

namespace {

using namespace kivtest;

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

TEST(SystemInfo, FreeSpaceIsNotWrappedAtFourGigabytes)
{
    LocaleScope locale{ kEnglish };
    // 200000000000 / 1048576 = 190734.86, shown with one decimal. Cut to 32 bits, the count would
    // read 2318.9 MB.
    EXPECT_EQ(CSystemInfo::FreeSpaceText(200000000000LL, QStringLiteral("/srv/lab")),
              QStringLiteral("190734.9 MB Free on /srv/lab"));
    EXPECT_EQ(CSystemInfo::FreeSpaceText(0, QStringLiteral("/")), QStringLiteral("0.0 MB Free on /"));
    // The locale changes the decimal separator, and neither locale puts a separator between the
    // thousands.
    LocaleScope german{ QLocale(QLocale::German, QLocale::Germany) };
    EXPECT_EQ(CSystemInfo::FreeSpaceText(200000000000LL, QStringLiteral("/")),
              QStringLiteral("190734,9 MB Free on /"));
}

// The data folder may not exist yet: its parent's file system answers.
TEST(SystemInfo, FreeSpaceOfTheFoldersFileSystem)
{
    LocaleScope locale{ kEnglish };
    QTemporaryDir dir;
    const QRegularExpression form(QStringLiteral("^\\d+\\.\\d MB Free on /.*$"));
    EXPECT_TRUE(form.match(CSystemInfo::FreeSpaceText(dir.path())).hasMatch());
    EXPECT_TRUE(form.match(CSystemInfo::FreeSpaceText(dir.filePath(QStringLiteral("not/yet")))).hasMatch());
}

TEST(SystemInfo, PhysicalMemoryFromMeminfo)
{
    LocaleScope locale{ kEnglish };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("meminfo"));
    // ASSERT_TRUE leaves only the lambda, so the test itself goes on after a failed open. The file
    // closes as the lambda returns, which puts the text on disk before it is read.
    const auto write = [&](const char* text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    // MemTotal comes second, so it has to be found by its name and not its position: 16318096 /
    // 1024 = 15935.6.
    write("MemFree:          123456 kB\nMemTotal:       16318096 kB\n");
    EXPECT_EQ(CSystemInfo::PhysicalMemoryText(path), QStringLiteral("15935.6 MB"));
    // A value that is no number gives the same answer as a missing file.
    write("MemTotal: lots\n");
    EXPECT_EQ(CSystemInfo::PhysicalMemoryText(path), QStringLiteral("Unavailable"));
    EXPECT_EQ(CSystemInfo::PhysicalMemoryText(dir.filePath(QStringLiteral("none"))),
              QStringLiteral("Unavailable"));
    EXPECT_TRUE(CSystemInfo::PhysicalMemoryText().endsWith(QStringLiteral(" MB")));
}

TEST(AboutDlg, ShowsVersionMemoryDiskAndLinks)
{
    LocaleScope locale{ kEnglish };
    QTemporaryDir dir;
    CAboutDlg dialog(nullptr, dir.path());
    ShowActive(&dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About Kiv"));
    EXPECT_EQ(Control<QLabel>(&dialog, "versionLabel")->text(), QStringLiteral("Kiv v2.0.1.0"));
    EXPECT_TRUE(Control<QLabel>(&dialog, "memoryLabel")->text().endsWith(QStringLiteral(" MB")));
    EXPECT_TRUE(Control<QLabel>(&dialog, "diskLabel")->text().contains(QStringLiteral(" MB Free on /")));
    for (const char* name : { "mailLink", "webLink" }) {
        QLabel* link = Control<QLabel>(&dialog, name);
        EXPECT_TRUE(link->text().startsWith(QStringLiteral("<a href="))) << name;
        EXPECT_FALSE(link->whatsThis().isEmpty()) << name;
    }
    EXPECT_TRUE(Control<QLabel>(&dialog, "mailLink")->text().contains(QStringLiteral("mailto:")));
    Click(Control<QPushButton>(&dialog, "okButton"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Qt gives no access to the popup QWhatsThis opens, so it is looked up by the class name of Qt's
// internal widget. Returns null when none is visible.
QWidget* WhatsThisPopup()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && QLatin1String(widget->metaObject()->className()) == "QWhatsThat")
            return widget;
    return nullptr;
}

// A help request on a control shows its text where the user clicked.
TEST(AboutDlg, AnswersWhatsThisOnItsControls)
{
    CAboutDlg dialog;
    ShowActive(&dialog);
    const struct
    {
        const char* name;
        const char* text;
    } controls[] = {
        { "okButton", "Closes this dialog" },
        { "versionLabel", "Displays the product name and version number." },
        { "memoryLabel", "Displays the physical memory installed on your system" },
        { "diskLabel", "Displays the available disk space on the current drive." },
    };
    for (const auto& control : controls)
        EXPECT_EQ(Control<QWidget>(&dialog, control.name)->whatsThis(), QString::fromUtf8(control.text));

    QWidget* ok = Control<QWidget>(&dialog, "okButton");
    const QPoint at = ok->rect().center();
    // The event carries the point twice, in the button's coordinates and in the screen's.
    // sendEvent delivers it before returning, so the popup can be looked for at once.
    QHelpEvent request(QEvent::WhatsThis, at, ok->mapToGlobal(at));
    QApplication::sendEvent(ok, &request);
    QWidget* popup = WhatsThisPopup();
    ASSERT_NE(popup, nullptr);
    // The popup opens near the point and need not cover it, hence the margin of 40 pixels on each
    // side.
    EXPECT_TRUE(popup->geometry().adjusted(-40, -40, 40, 40).contains(ok->mapToGlobal(at)));
    // The popup is a top-level window of its own, and left open it could be found by a later
    // search.
    QWhatsThis::hideText();
}

} // namespace
