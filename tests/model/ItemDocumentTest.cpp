#include "model/CItemDocument.h"

#include "model/CItemFactory.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "platform/CProfile.h"
#include "res/StringTable.h"
#include "tests/model/TestItem.h"
#include "tests/platform/ByteBuilder.h"
#include "tests/support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using kivtest::CTestItem;
using kivtest::CTestSieve;

namespace {

// A sample stand-in whose current form (versionable schema 2) ends with a
// flag that the older form (no schema) lacks, as a sample's presieved flag.
class CFlagSample final : public CTestItem
{
public:
    static const CArchiveClass s_class;
    CFlagSample(uint8_t ds, int32_t id, bool bNew) : CTestItem(KindSample, ds, id, bNew) {}
    const CArchiveClass& GetArchiveClass() const override { return s_class; }
    std::unique_ptr<CItem> Clone() const override { return std::make_unique<CFlagSample>(*this); }
    void Serialize(CArchive& ar) override
    {
        const uint32_t schema = ar.IsLoading() ? ar.GetObjectSchema() : CArchive::NoSchema;
        CItem::Serialize(ar);
        if (ar.IsStoring()) {
            ar << int32_t(flag ? 1 : 0);
        } else if (schema == 2) {
            int32_t v = 0;
            ar >> v;
            flag = v != 0;
        } else if (schema != CArchive::NoSchema) {
            throw CArchiveException(CArchiveException::BadSchema);
        } else {
            flag = false;
            readWithoutSchema = true;
        }
    }
    bool flag = false;
    bool readWithoutSchema = false;
};

const CArchiveClass CFlagSample::s_class("CFlagSample", CArchiveClass::VERSIONABLE_SCHEMA | 2, [] {
    return std::unique_ptr<CArchiveObject>(new CFlagSample(0, 0, false));
});

class ItemDocumentTest : public ::testing::Test
{
protected:
    QString FilePath(const QString& name) const { return m_dir.filePath(name); }
    QString WriteFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(FilePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    static QByteArray ReadBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    kivtest::TestKinds m_kinds;
    kivtest::ScriptedPrompter m_prompter;
    QTemporaryDir m_dir;
};

// Kind 5 test sieve 1234 "No. 4", folder 3, one text field, size 4.75.
QByteArray SieveFileBytes()
{
    ByteBuilder b;
    b.U8(5).U8(0).U8(3).U32(1234).U8(5).Raw("No. 4");
    b.U16(1).NewClass(1, "CField").U32(77).U8(4).Raw("Mesh").U8(2).Raw("US").U16(1).U32(1);
    float size = 4.75f;
    uint32_t bits;
    std::memcpy(&bits, &size, 4);
    return b.U32(bits);
}

TEST_F(ItemDocumentTest, WritesTheKindByteThenTheItemWithoutAClassRecord)
{
    CTestSieve sieve(0, 1234, false, 4.75f);
    sieve.SetName(QStringLiteral("No. 4"));
    sieve.SetGroupId(3);
    sieve.AddField(CField(77, CField::Text, QStringLiteral("Mesh"), QStringLiteral("US"), true));
    CItemDocument doc;
    doc.SetItem(&sieve);
    ASSERT_TRUE(doc.OnSaveDocument(FilePath("s.orx")));
    EXPECT_EQ(ReadBytes(FilePath("s.orx")), SieveFileBytes());
    EXPECT_TRUE(m_prompter.messages.isEmpty());
}

TEST_F(ItemDocumentTest, ReadsAnItemOfNoDataSourceThatIsCompleteAndUnchanged)
{
    CItemDocument doc;
    ASSERT_TRUE(doc.OnOpenDocument(WriteFile("s.orx", SieveFileBytes())));
    CItem* item = doc.GetItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetKind(), KindSieve);
    EXPECT_EQ(item->GetDataSource(), 0);
    EXPECT_EQ(item->GetId(), 1234);
    EXPECT_EQ(item->GetName(), QStringLiteral("No. 4"));
    EXPECT_EQ(item->GetGroupId(), 3);
    ASSERT_EQ(item->GetFieldCount(), 1);
    EXPECT_EQ(item->GetFieldText(0), QStringLiteral("US"));
    EXPECT_EQ(static_cast<CTestSieve*>(item)->GetSize(), 4.75f);
    EXPECT_FALSE(item->IsModified());
    EXPECT_FALSE(item->NeedsDetailsLoad());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ItemDocumentTest, EveryKindRoundTripsThroughAFile)
{
    for (uint8_t kind = 1; kind <= 5; ++kind) {
        SCOPED_TRACE(kind);
        std::unique_ptr<CItem> item = CItemFactory::Create(kind, 0, 100 + kind, false);
        item->SetName(QStringLiteral("Item ä %1").arg(kind));
        item->SetGroupId(kind);
        CItemDocument out;
        out.SetItem(item.get());
        const QString path = FilePath(QStringLiteral("k%1.orx").arg(kind));
        ASSERT_TRUE(out.OnSaveDocument(path));
        CItemDocument in;
        ASSERT_TRUE(in.LoadFromFile(path));
        ASSERT_NE(in.GetItem(), nullptr);
        EXPECT_EQ(in.GetItem()->GetKind(), kind);
        EXPECT_EQ(in.GetItem()->GetId(), 100 + kind);
        EXPECT_EQ(in.GetItem()->GetName(), item->GetName());
        EXPECT_EQ(in.GetItem()->GetGroupId(), kind);
        ASSERT_TRUE(in.OnSaveDocument(path + ".again"));
        EXPECT_EQ(ReadBytes(path + ".again"), ReadBytes(path));
    }
}

TEST_F(ItemDocumentTest, DamagedFilesAreRefusedAndLeaveNoItem)
{
    const QByteArray good = SieveFileBytes();
    QList<QByteArray> damaged;
    for (qsizetype n = 1; n < good.size(); ++n)
        damaged << good.left(n);          // every truncation
    damaged << good + QByteArray(1, '\0'); // bytes beyond the item
    for (char kind : { char(0), char(6), char(255) })
        damaged << QByteArray(1, kind) + good.mid(1);
    QByteArray badClass = good;
    badClass[good.indexOf("CField")] = 'X'; // an unknown field class
    damaged << badClass;
    for (const QByteArray& bytes : damaged) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        const QString path = WriteFile("bad.orx", bytes);
        CItemDocument silent;
        EXPECT_FALSE(silent.LoadFromFile(path));
        EXPECT_EQ(silent.GetItem(), nullptr);
        EXPECT_TRUE(m_prompter.messages.isEmpty());
        CItemDocument loud;
        EXPECT_FALSE(loud.OnOpenDocument(path));
        EXPECT_EQ(loud.GetItem(), nullptr);
        EXPECT_EQ(m_prompter.messages, QStringList{ CArchiveException::Message() });
        m_prompter.messages.clear();
    }
}

TEST_F(ItemDocumentTest, EmptyAndMissingFiles)
{
    CItemDocument doc;
    const QString empty = WriteFile("empty.orx", {});
    EXPECT_FALSE(doc.LoadFromFile(empty));
    EXPECT_FALSE(doc.OnOpenDocument(empty));
    EXPECT_TRUE(m_prompter.messages.isEmpty());
    EXPECT_FALSE(doc.LoadFromFile(FilePath("missing.orx")));
    EXPECT_TRUE(m_prompter.messages.isEmpty());
    EXPECT_FALSE(doc.OnOpenDocument(FilePath("missing.orx")));
    ASSERT_EQ(m_prompter.messages.size(), 1);
    EXPECT_TRUE(m_prompter.messages[0].contains(QStringLiteral("missing.orx")));
}

TEST_F(ItemDocumentTest, ReadingReplacesTheHeldItemButNotTheReference)
{
    CItemDocument doc;
    doc.SetItemRef(2, KindMix, 55);
    CItem* stored = doc.GetItem();
    ASSERT_NE(stored, nullptr);
    ASSERT_TRUE(doc.LoadFromFile(WriteFile("s.orx", SieveFileBytes())));
    EXPECT_EQ(doc.GetItem()->GetKind(), KindSieve);
    EXPECT_EQ(doc.GetItem()->GetDataSource(), 0);
}

TEST_F(ItemDocumentTest, TopLevelItemIsReadInItsCurrentFormWhenTheBytesAreThere)
{
    const CItemFactory::Kind previous = CItemFactory::Register(
        KindSample, { &CFlagSample::s_class, [](uint8_t ds, int32_t id, bool bNew) -> std::unique_ptr<CItem> {
                          return std::make_unique<CFlagSample>(ds, id, bNew);
                      } });
    const QByteArray older = ByteBuilder().U8(1).U8(0).U8(0).U32(9).U8(1).Raw("S").U16(0);
    const QByteArray current = ByteBuilder().Raw(older).U32(1);
    CItemDocument doc;
    ASSERT_TRUE(doc.LoadFromFile(WriteFile("cur.orx", current)));
    auto* sample = static_cast<CFlagSample*>(doc.GetItem());
    EXPECT_TRUE(sample->flag);
    EXPECT_FALSE(sample->readWithoutSchema);
    ASSERT_TRUE(doc.LoadFromFile(WriteFile("old.orx", older)));
    sample = static_cast<CFlagSample*>(doc.GetItem());
    EXPECT_FALSE(sample->flag);
    EXPECT_TRUE(sample->readWithoutSchema);
    CItemFactory::Register(KindSample, previous);
}

TEST_F(ItemDocumentTest, ReferencedItemIsReadOnceAndTitled)
{
    CItemDocument doc;
    doc.SetItemRef(1, KindSpec, 7);
    CItem* first = doc.GetItem();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(doc.GetItem(), first);
    EXPECT_EQ(static_cast<CTestItem*>(first)->detailsLoads, 1);
    EXPECT_EQ(doc.GetItemName(), QStringLiteral("stored"));

    CItemDocument unknown;
    unknown.SetItemRef(1, 9, 7);
    EXPECT_EQ(unknown.GetItem(), nullptr);
    EXPECT_EQ(unknown.GetItemName(), QStringLiteral("(Error loading from database)"));
}

TEST_F(ItemDocumentTest, SetItemHoldsACopyAndTakesItsSource)
{
    CTestItem item(KindMix, 3, 42, false);
    item.SetName(QStringLiteral("M"));
    CItemDocument doc;
    doc.SetItem(&item);
    ASSERT_NE(doc.GetItem(), &item);
    EXPECT_EQ(doc.GetItem()->GetName(), QStringLiteral("M"));
    EXPECT_EQ(doc.GetItem()->GetDataSource(), 3);
}

TEST_F(ItemDocumentTest, SaveFailureIsToldAndLeavesNoFile)
{
    CTestItem item(KindMix, 0, 42, false);
    CItemDocument doc;
    doc.SetItem(&item);
    const QString path = FilePath("no-such-folder/m.orx");
    EXPECT_FALSE(doc.OnSaveDocument(path));
    EXPECT_FALSE(QFileInfo::exists(path));
    ASSERT_EQ(m_prompter.messages.size(), 1);
    EXPECT_TRUE(m_prompter.messages[0].contains(QStringLiteral("m.orx")));
}

// The e-mail command: notice, setting, and the mail program on PATH.
class ItemDocumentMailTest : public ItemDocumentTest
{
protected:
    void SetUp() override
    {
        m_oldPath = qgetenv("PATH");
        qputenv("PATH", m_bin.path().toLocal8Bit());
        CProfile::RemoveValue(QStringLiteral("Settings"), QStringLiteral("EmailWarning"));
        m_item.SetName(QStringLiteral("Sand 0/4"));
        m_doc.SetItem(&m_item);
    }
    void TearDown() override
    {
        qputenv("PATH", m_oldPath);
        CItemDocument::SetEmailNotice({});
    }
    // A mail program that writes its arguments to a file.
    QString InstallMailer()
    {
        const QString log = m_bin.filePath("args");
        QFile script(m_bin.filePath("xdg-email"));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(log).toLocal8Bit());
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return log;
    }
    static QStringList WaitForLines(const QString& path)
    {
        for (int i = 0; i < 200 && !QFileInfo::exists(path); ++i)
            QThread::msleep(20);
        QThread::msleep(50);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    int EmailWarning() { return CProfile::GetInt(QStringLiteral("Settings"), QStringLiteral("EmailWarning"), 1); }

    QByteArray m_oldPath;
    QTemporaryDir m_bin;
    CTestItem m_item{ KindSample, 0, 42, false };
    CItemDocument m_doc;
    int m_notices = 0;
};

TEST_F(ItemDocumentMailTest, CancelOnTheNoticeSendsAndStoresNothing)
{
    const QString log = InstallMailer();
    CItemDocument::SetEmailNotice([this](bool* dontWarn) {
        ++m_notices;
        *dontWarn = true;
        return int(CPrompter::IDCANCEL);
    });
    EXPECT_FALSE(m_doc.OnFileSendMail());
    EXPECT_EQ(m_notices, 1);
    EXPECT_EQ(EmailWarning(), 1);
    EXPECT_FALSE(QFileInfo::exists(m_doc.GetMailAttachmentPath()));
}

TEST_F(ItemDocumentMailTest, OkWithTheBoxTickedStoresZeroAndAttachesTheItemFile)
{
    const QString log = InstallMailer();
    CItemDocument::SetEmailNotice([this](bool* dontWarn) {
        ++m_notices;
        *dontWarn = true;
        return int(CPrompter::IDOK);
    });
    ASSERT_TRUE(m_doc.OnFileSendMail());
    EXPECT_EQ(EmailWarning(), 0);
    const QString attachment = m_doc.GetMailAttachmentPath();
    EXPECT_EQ(QFileInfo(attachment).fileName(), QStringLiteral("Sand 0_4.orx"));
    EXPECT_EQ(WaitForLines(log), (QStringList{ QStringLiteral("--attach"), attachment }));
    CItemDocument back;
    ASSERT_TRUE(back.LoadFromFile(attachment));
    EXPECT_EQ(back.GetItem()->GetName(), QStringLiteral("Sand 0/4"));
    // From now on the notice is not shown.
    QFile::remove(log);
    ASSERT_TRUE(m_doc.OnFileSendMail());
    EXPECT_EQ(WaitForLines(log).size(), 2);
    EXPECT_EQ(m_notices, 1);
    EXPECT_TRUE(m_prompter.messages.isEmpty());
}

TEST_F(ItemDocumentMailTest, WithoutAMailProgramTheUserIsToldWhereTheFileIs)
{
    CProfile::WriteInt(QStringLiteral("Settings"), QStringLiteral("EmailWarning"), 0);
    EXPECT_FALSE(m_doc.OnFileSendMail());
    const QString attachment = m_doc.GetMailAttachmentPath();
    EXPECT_TRUE(QFileInfo::exists(attachment));
    ASSERT_EQ(m_prompter.messages.size(), 1);
    EXPECT_TRUE(m_prompter.messages[0].contains(QDir::toNativeSeparators(attachment)));
}

} // namespace
