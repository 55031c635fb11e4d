#include "shell/core/CCommandLineInfoEx.h"

#include <gtest/gtest.h>

namespace {

struct CommandLineCase
{
    const char* name;
    QStringList arguments;
    bool nologo;               // GetOption("nologo") holds
    QString file;              // the file to open ("" for none)
    bool embedded;
    QString nologoValue = "TRUE";
};

class CommandLineTest : public testing::TestWithParam<CommandLineCase>
{
};

TEST_P(CommandLineTest, OptionsAndFile)
{
    const CommandLineCase& c = GetParam();
    CCommandLineInfoEx info;
    info.ParseCommandLine(c.arguments);
    QString value;
    EXPECT_EQ(info.GetOption(QStringLiteral("nologo"), value), c.nologo);
    if (c.nologo) {
        EXPECT_EQ(value, c.nologoValue);
    }
    EXPECT_EQ(info.m_strFileName, c.file);
    EXPECT_EQ(info.m_nShellCommand,
              c.file.isEmpty() ? CCommandLineInfoEx::FileNew : CCommandLineInfoEx::FileOpen);
    EXPECT_EQ(info.m_bRunEmbedded, c.embedded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    testing::Values(
        // The file after an option is also that option's value.
        CommandLineCase{ "DashNologoThenFile", { "-nologo", "f.orx" }, true, "f.orx", false, "f.orx" },
        CommandLineCase{ "SlashNologo", { "/nologo" }, true, "", false },
        // Options are looked up exactly as given.
        CommandLineCase{ "MixedCaseIsAnotherOption", { "-NoLogo" }, false, "", false },
        CommandLineCase{ "SlashNologoMixedCase", { "/NoLogo" }, false, "", false },
        // A "/" starts only the known switches: an absolute path is a file.
        CommandLineCase{ "AbsolutePath", { "/home/u/a.orx" }, false, "/home/u/a.orx", false },
        CommandLineCase{ "QuotedPath", { "\"/tmp/a b.orx\"" }, false, "\"/tmp/a b.orx\"", false },
        CommandLineCase{ "RelativePath", { "data/a.orx" }, false, "data/a.orx", false },
        CommandLineCase{ "Embedding", { "-Embedding" }, false, "", true },
        CommandLineCase{ "SlashEmbedding", { "/Embedding" }, false, "", true },
        CommandLineCase{ "LoneDashIsAFile", { "-" }, false, "-", false },
        CommandLineCase{ "NothingAtAll", {}, false, "", false }),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

TEST(CommandLine, ShellSwitches)
{
    CCommandLineInfoEx print;
    print.ParseCommandLine({ "/pt", "a.orx", "Printer", "Driver", "Port" });
    EXPECT_EQ(print.m_nShellCommand, CCommandLineInfoEx::FilePrintTo);
    EXPECT_EQ(print.m_strFileName, "a.orx");
    EXPECT_EQ(print.m_strPrinterName, "Printer");
    EXPECT_EQ(print.m_strPortName, "Port");
    CCommandLineInfoEx automated;
    automated.ParseCommandLine({ "-Automation", "-unregister" });
    EXPECT_TRUE(automated.m_bRunAutomated);
    EXPECT_EQ(automated.m_nShellCommand, CCommandLineInfoEx::AppUnregister);
    QString value;
    EXPECT_TRUE(automated.GetOption(QStringLiteral("unregister"), value));
    EXPECT_FALSE(automated.GetOption(QStringLiteral("Unregister"), value));
}

} // namespace
