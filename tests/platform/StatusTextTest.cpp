#include "platform/StatusText.h"
#include "tests/support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusText, EmptyTextShowsReady)
{
    kivtest::ScriptedPrompter prompter;
    SetStatusText(QStringLiteral("Connecting..."));
    SetStatusText(QString());
    EXPECT_EQ(prompter.statusTexts, (QStringList{ "Connecting...", "Ready" }));
}

TEST(StatusText, SplashTextGoesToTheSplashWhileItExists)
{
    SetSplashStatusText(QStringLiteral("nobody listens")); // no splash yet: nothing happens
    QStringList shown;
    SetSplashStatusReceiver([&](const QString& text) { shown << text; });
    SetSplashStatusText(QStringLiteral("Creating schema definition"));
    SetSplashStatusReceiver({});
    SetSplashStatusText(QStringLiteral("after the splash"));
    EXPECT_EQ(shown, QStringList{ "Creating schema definition" });
}

} // namespace
