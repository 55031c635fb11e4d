#include "tests/support/ScreenRuns.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kivtest {

void RunOnScreens(const QString& screens, const QString& filter, QProcessEnvironment env)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile config(dir.filePath(QStringLiteral("screens.json")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral(R"({"screens":[%1]})").arg(screens).toUtf8());
    config.close();

    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config.fileName());
    QProcess run;
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--gtest_filter=") + filter });
    ASSERT_TRUE(run.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(run.readAll());
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ]"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("[  PASSED  ] 0 tests"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("[  FAILED  ]"))) << output.toStdString();
}

namespace {

const char kScreenVariable[] = "KIV_TEST_SCREEN";
const char kStepVariable[] = "KIV_TEST_STEP";

QString ScreenObject(QSize pixels)
{
    return QStringLiteral(R"({"name":"large","x":0,"y":0,"width":%1,"height":%2,)"
                          R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1})")
        .arg(pixels.width())
        .arg(pixels.height());
}

QString CurrentTest()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromLatin1(test->test_suite_name()) + u'.' + QString::fromLatin1(test->name());
}

bool InScreenRun()
{
    return qgetenv("QT_QPA_PLATFORM").contains("configfile=");
}

} // namespace

bool RanOnScreenOf(QSize size)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && screen->availableGeometry().width() >= size.width()
        && screen->availableGeometry().height() >= size.height())
        return false;
    if (InScreenRun()) {
        // The run given the screen: no further runs.
        ADD_FAILURE() << "the screen is smaller than " << size.width() << "x" << size.height();
        return true;
    }
    RunOnScreens(ScreenObject(size), CurrentTest());
    return true;
}

bool RanOnScreen(QSize pixels, double scale)
{
    const QString screen =
        QStringLiteral("%1x%2@%3").arg(pixels.width()).arg(pixels.height()).arg(scale);
    const QString here = qEnvironmentVariable(kScreenVariable);
    if (here == screen)
        return false;
    if (!here.isEmpty()) {
        ADD_FAILURE() << "this run is on the screen " << here.toStdString() << ", not on "
                      << screen.toStdString();
        return true;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kScreenVariable), screen);
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    RunOnScreens(ScreenObject(pixels), CurrentTest(), env);
    return true;
}

bool RanAtLargerFont(const QString& filter)
{
    if (InScreenRun())
        return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.5"));
    RunOnScreens(ScreenObject(QSize(1400, 900)), filter, env);
    return true;
}

bool RanOnSmallScreens()
{
    if (InScreenRun())
        return false;
    const struct
    {
        QSize size;
        const char* scale;
    } screens[] = { { { 1024, 768 }, "1" }, { { 1024, 768 }, "1.5" }, { { 1400, 900 }, "1.5" } };
    for (const auto& screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.size.width() << "x" << screen.size.height() << " at "
                                        << screen.scale);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(screen.scale));
        RunOnScreens(ScreenObject(screen.size), CurrentTest(), env);
    }
    return true;
}

void RunInSteps(QSize pixels, const QList<double>& scales)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(SharedHomeVariable(), home.path());
    for (qsizetype step = 0; step < scales.size() && !testing::Test::HasFailure(); ++step) {
        env.insert(QString::fromLatin1(kStepVariable), QString::number(step));
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scales[step]));
        RunOnScreens(ScreenObject(pixels), CurrentTest(), env);
    }
}

int StepOfThisRun()
{
    bool isStep = false;
    const int step = qEnvironmentVariableIntValue(kStepVariable, &isStep);
    return isStep ? step : -1;
}

} // namespace kivtest
