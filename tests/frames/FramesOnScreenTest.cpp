#include "tests/editors/ItemFiles.h"
#include "tests/frames/XDesktop.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <vector>

namespace {

using kivtest::FramedWindow;
using kivtest::XDesktop;

enum class Opens { Explorer, SampleFile, FitDialog };

struct StoredValue
{
    const char* key;   // "Section/value"
    const char* value;
};

struct FramesCase
{
    const char* name;
    QSize screen;
    const char* scale;                 // QT_SCALE_FACTOR, as a larger desktop font gives it
    Opens opens;
    std::vector<StoredValue> stored;   // the profile an earlier session left
    const char* awaited;               // the title of the window the start ends with
    bool restartAtDesktopFont = false; // closed, then started again at scale 1
};

void PrintTo(const FramesCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string Described(const FramedWindow& window)
{
    const QRect& f = window.frame;
    return QStringLiteral("\"%1\" framed %2x%3 at %4,%5")
        .arg(window.title)
        .arg(f.width())
        .arg(f.height())
        .arg(f.x())
        .arg(f.y())
        .toStdString();
}

// The program started as a user starts it, under a window manager on a
// real screen, with a profile and a local database of its own: every frame
// the window manager drew, title bar and borders included, lies on the
// screen's work area.
class FramesOnScreenTest : public testing::TestWithParam<FramesCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        QDir(home.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QSettings profile(ProfilePath(), QSettings::IniFormat);
        // Never a real update server.
        profile.setValue(QStringLiteral("Settings/UpdateServer"), QStringLiteral("http://127.0.0.1:9"));
        for (const StoredValue& value : GetParam().stored)
            profile.setValue(QString::fromLatin1(value.key), QString::fromLatin1(value.value));
    }

    QString ProfilePath() const
    {
        return home.filePath(QStringLiteral("config/" KIV_ORGANIZATION "/KIV.ini"));
    }

    QProcess& Start(const XDesktop& desktop, const char* scale)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), desktop.Display());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        QStringList arguments { QStringLiteral("-nologo") };
        QString program = QStringLiteral(KIV_PROGRAM);
        if (GetParam().opens == Opens::SampleFile) {
            const QString file = home.filePath(QStringLiteral("Pit 4.orx"));
            kivtest::WriteItemFile(file, 1);
            arguments << file;
        } else if (GetParam().opens == Opens::FitDialog) {
            program = QStringLiteral(FIT_DIALOG_PROGRAM);
        }
        auto& process = processes.emplace_back(std::make_unique<QProcess>());
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        kivtest::StartTiedToThisProgram(*process, program, arguments);
        EXPECT_TRUE(process->waitForStarted(10000)) << program.toStdString();
        return *process;
    }

    // The program's framed windows once the awaited one shows and none has
    // moved or changed its size for a while (a window is fitted again once
    // its frame is known).
    std::vector<FramedWindow> SettledWindows(const XDesktop& desktop, const QProcess& process)
    {
        const QString awaited = QString::fromLatin1(GetParam().awaited);
        const QDeadlineTimer deadline(30000);
        std::vector<FramedWindow> last;
        QDeadlineTimer quiet;
        while (!deadline.hasExpired() && process.state() == QProcess::Running) {
            std::vector<FramedWindow> now = desktop.WindowsOf(process.processId());
            const auto same = [](const FramedWindow& a, const FramedWindow& b) {
                return a.title == b.title && a.frame == b.frame;
            };
            if (!std::equal(now.begin(), now.end(), last.begin(), last.end(), same)) {
                last = std::move(now);
                quiet = QDeadlineTimer(2000);
            } else if (quiet.hasExpired()
                       && std::any_of(last.begin(), last.end(),
                                      [&](const FramedWindow& w) { return w.title.contains(awaited); })) {
                return last;
            }
            QThread::msleep(50);
        }
        std::string seen;
        for (const FramedWindow& window : last)
            seen += ' ' + Described(window);
        ADD_FAILURE() << "no settled window \"" << awaited.toStdString() << "\"; seen:" << seen;
        return last;
    }

    void ExpectWhollyOnTheWorkArea(const XDesktop& desktop, const std::vector<FramedWindow>& windows,
                                   const char* when)
    {
        const QRect area = desktop.WorkArea();
        for (const FramedWindow& window : windows)
            EXPECT_TRUE(area.contains(window.frame))
                << when << ": " << Described(window) << " on a work area of " << area.width() << 'x' << area.height()
                << " at " << area.x() << ',' << area.y();
    }

    void TearDown() override
    {
        for (auto& process : processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    QTemporaryDir home;
    // Ended after the programs on it.
    std::unique_ptr<XDesktop> desktopOwned;
    std::vector<std::unique_ptr<QProcess>> processes;
};

TEST_P(FramesOnScreenTest, EveryFrameLiesOnTheScreen)
{
    const FramesCase& c = GetParam();
    desktopOwned = std::make_unique<XDesktop>(c.screen);
    const XDesktop& desktop = *desktopOwned;
    ASSERT_TRUE(desktop.Error().isEmpty()) << desktop.Error().toStdString();

    QProcess& first = Start(desktop, c.scale);
    const std::vector<FramedWindow> windows = SettledWindows(desktop, first);
    ExpectWhollyOnTheWorkArea(desktop, windows, "started");
    if (!c.restartAtDesktopFont)
        return;

    // Closed with its close button, it stores where it was; the next start
    // at the desktop's font opens on the screen too.
    desktop.Close(QString::fromLatin1(c.awaited), first.processId());
    ASSERT_TRUE(first.waitForFinished(15000));
    QProcess& next = Start(desktop, "1");
    ExpectWhollyOnTheWorkArea(desktop, SettledWindows(desktop, next), "started again");
}

// A normal (not maximised) placement stored by an earlier session.
std::vector<StoredValue> Placement(const char* rect)
{
    return { { "Settings/rect", rect }, { "Settings/maximized", "0" } };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FramesOnScreenTest,
    testing::Values(
        FramesCase{ "ExplorerFirstStart", QSize(1400, 900), "1", Opens::Explorer, {}, "Kiv" },
        FramesCase{ "ExplorerFirstStartAtALargerFont", QSize(1400, 900), "1.5", Opens::Explorer, {}, "Kiv" },
        FramesCase{ "ExplorerStoredAtTheDesktopFontRestartedLarger", QSize(1400, 900), "1.5", Opens::Explorer,
                    Placement("0250 0157 1150 0757"), "Kiv", true },
        FramesCase{ "ExplorerStoredWithItsInsideAtTheTop", QSize(1400, 900), "1", Opens::Explorer,
                    Placement("0250 0000 1150 0600"), "Kiv" },
        FramesCase{ "SampleEditorOnASmallScreen", QSize(1024, 768), "1", Opens::SampleFile, {}, "Pit 4" },
        FramesCase{ "SampleEditorAtALargerFontOnASmallScreen", QSize(1024, 768), "1.5", Opens::SampleFile, {},
                    "Pit 4" },
        FramesCase{ "SampleEditorStoredAsLargeAsTheScreen", QSize(1024, 768), "1", Opens::SampleFile,
                    { { "SAMPLE/width", "1024" }, { "SAMPLE/height", "768" }, { "SAMPLE/maximized", "0" } },
                    "Pit 4" },
        FramesCase{ "FitDialogStoredAtTheScreensCorner", QSize(1024, 768), "1", Opens::FitDialog,
                    { { "CMixFitDlg/left", "-300" }, { "CMixFitDlg/top", "-100" } }, "Fit Mix" },
        FramesCase{ "FitDialogAtALargerFontOnASmallScreen", QSize(1024, 768), "1.5", Opens::FitDialog, {},
                    "Fit Mix" }),
    [](const testing::TestParamInfo<FramesCase>& info) { return std::string(info.param.name); });

} // namespace
