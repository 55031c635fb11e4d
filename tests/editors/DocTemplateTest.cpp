/*
 * Checks which document template claims a path. Three templates, for item kinds 1, 2 and 3, are
 * asked about files that the tests write into a temporary directory, and their answers are
 * compared as one vector in the order sample, mix, specification. At most one of them accepts a
 * file in these cases, and the file's contents settle which. The scripted prompter collects
 * messages, so an empty list shows that refusing a file tells the user nothing.
 */
#include "editors/CKivDocTemplate.h"
#include "tests/editors/ItemFiles.h"
#include "tests/support/ScriptedPrompter.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using kivtest::WriteBytes;
using kivtest::WriteItemFile;

class DocTemplateTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    kivtest::ScriptedPrompter prompter;
    CKivDocTemplate sample{ 133, 1 };
    CKivDocTemplate mix{ 134, 2 };
    CKivDocTemplate spec{ 135, 3 };

    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // The answers of the sample, mix and specification templates.
    std::vector<int> Answers(const QString& path)
    {
        std::vector<int> answers;
        for (CKivDocTemplate* t : { &sample, &mix, &spec }) {
            // Starts as a non-null dummy that is never dereferenced here, so the null check below
            // proves that MatchDocType set the pointer itself and did not just leave it alone.
            CItemDocument* match = reinterpret_cast<CItemDocument*>(1);
            answers.push_back(t->MatchDocType(path, match));
            EXPECT_EQ(match, nullptr);
        }
        return answers;
    }
};

TEST_F(DocTemplateTest, DocumentStringsGiveTitleAndExtension)
{
    EXPECT_EQ(sample.GetDocString(CKivDocTemplate::windowTitle), "Kiv (Sample)");
    EXPECT_EQ(mix.GetDocString(CKivDocTemplate::windowTitle), "Kiv (Mix)");
    EXPECT_EQ(spec.GetDocString(CKivDocTemplate::windowTitle), "Kiv (Specification)");
    EXPECT_EQ(spec.GetDocString(CKivDocTemplate::filterExt), ".orx");
    EXPECT_EQ(spec.GetDocString(CKivDocTemplate::regFileTypeId), "");
    EXPECT_EQ(mix.GetItemKind(), 2);
    EXPECT_EQ(mix.m_pLastFrame, nullptr);
    EXPECT_NE(mix.CreateNewDocument(), nullptr);
}

// The kind byte decides, whatever the name says.
TEST_F(DocTemplateTest, ItemFileMatchesTheTemplateOfItsKind)
{
    const int native = CKivDocTemplate::yesAttemptNative;
    const int no = CKivDocTemplate::noAttempt;
    WriteItemFile(Path("mix1.ORX"), 2);
    WriteItemFile(Path("x.dat"), 2);
    WriteItemFile(Path("data.txt"), 1);
    WriteItemFile(Path("a.b.orx"), 3);
    WriteItemFile(Path("fluid.orx"), 4);
    WriteBytes(Path("empty.orx"), {});
    // The escape ends before the g, which is no hex digit, so these 8 bytes are the value 2 and
    // seven letters. A leading 2 alone must not make the mix template claim the file.
    WriteBytes(Path("damaged.orx"), QByteArray("\x02garbage", 8));
    EXPECT_EQ(Answers(Path("mix1.ORX")), (std::vector<int>{ no, native, no }));
    EXPECT_EQ(Answers(Path("x.dat")), (std::vector<int>{ no, native, no }));
    EXPECT_EQ(Answers(Path("data.txt")), (std::vector<int>{ native, no, no }));
    EXPECT_EQ(Answers(Path("a.b.orx")), (std::vector<int>{ no, no, native }));
    EXPECT_EQ(Answers(Path("fluid.orx")), (std::vector<int>{ no, no, no }));
    EXPECT_EQ(Answers(Path("empty.orx")), (std::vector<int>{ no, no, no }));
    EXPECT_EQ(Answers(Path("damaged.orx")), (std::vector<int>{ no, no, no }));
    EXPECT_EQ(Answers(Path("missing.orx")), (std::vector<int>{ no, no, no }));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// Nothing that is not a regular file is read: a FIFO would block.
TEST_F(DocTemplateTest, FoldersAndFifosAreRefusedUnread)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.orx")));
    // An assertion, because if the FIFO could not be made, the path would merely be missing and
    // the check below would pass without testing anything.
    ASSERT_EQ(mkfifo(Path("pipe.orx").toLocal8Bit().constData(), 0600), 0);
    CItemDocument* match = nullptr;
    EXPECT_EQ(sample.MatchDocType(Path("folder.orx"), match), CKivDocTemplate::noAttempt);
    EXPECT_EQ(sample.MatchDocType(Path("pipe.orx"), match), CKivDocTemplate::noAttempt);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

} // namespace
