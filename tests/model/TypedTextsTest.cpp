// Names and field values beyond ASCII ("µm", "€", Cyrillic) saved through
// the program on every driver: the server holds their UTF-8 bytes as typed
// (read as hex by another connection, so no driver's own conversion can
// hide a wrong byte), the program reads and lists them back exactly, and a
// backup and restore keeps them so.
#include "model/CDataSourceBackup.h"
#include "model/CField.h"
#include "model/CItemLists.h"
#include "model/CMix.h"
#include "model/COther.h"
#include "model/CSample.h"
#include "model/CSieve.h"
#include "model/CSpec.h"
#include "tests/db/KivDatabaseTest.h"
#include "tests/support/InitialSieves.h"

#include <QTemporaryDir>

namespace {

constexpr int32_t kSample = 901;
constexpr int32_t kMix = 902;
constexpr int32_t kSpec = 903;
constexpr int32_t kFluid = 904;
constexpr int32_t kSieve = 905;

// Where each text is stored and what the program reads back there.
struct StoredText
{
    const char* what;
    const char* table;
    const char* column;
    const char* where;
    QString text;
};

class TypedTexts : public kivtest::KivDatabaseTest
{
protected:
    const QString sampleName = QStringLiteral("Sand 75µm 12 € щебень");
    const QString fieldValue = QStringLiteral("Карьер № 3, ≤ 5 µm");
    const QString mixName = QStringLiteral("Смесь € 0/32");
    const QString specName = QStringLiteral("Тип 1 ≥ 63µm");
    const QString fluidName = QStringLiteral("Битум € 70/100");
    const QString sieveName = QStringLiteral("63µm сито");

    std::vector<StoredText> Texts() const
    {
        return {
            { "sample", "kiv_samples", "sample_name", "samples_id = 901", sampleName },
            { "field", "kiv_sample_fields", "field_value", "samples_id = 901", fieldValue },
            { "mix", "kiv_mixes", "mix_name", "mixes_id = 902", mixName },
            { "spec", "kiv_specs", "spec_name", "specs_id = 903", specName },
            { "fluid", "kiv_others", "others_name", "others_id = 904", fluidName },
            { "sieve", "kiv_sieves", "metric_name", "sieves_id = 905", sieveName },
        };
    }

    void SaveEveryKind()
    {
        COther fluid(ds, kFluid, true);
        fluid.SetName(fluidName);
        ASSERT_TRUE(fluid.Save()) << prompter.messages.join(u'\n').toStdString();
        CSieve sieve(ds, kSieve, true);
        sieve.SetSize(0.063);
        sieve.SetMetricName(sieveName);
        ASSERT_TRUE(sieve.Save()) << prompter.messages.join(u'\n').toStdString();
        CSpec spec(ds, kSpec, true);
        spec.SetName(specName);
        spec.AddSieve(kivtest::kSieve19, 1.0, 0.9);
        ASSERT_TRUE(spec.Save()) << prompter.messages.join(u'\n').toStdString();
        CSample sample(ds, kSample, true);
        sample.SetName(sampleName);
        sample.SetGrossMass(1000.0);
        sample.AddField(CField(1, CField::Text, QStringLiteral("Type"), fieldValue, true));
        sample.AddSieve(kivtest::kSieve19, 100.0);
        sample.AddSpec(kSpec);
        ASSERT_TRUE(sample.Save()) << prompter.messages.join(u'\n').toStdString();
        CMix mix(ds, kMix, true);
        mix.SetName(mixName);
        mix.AddSample(kSample, 0.9, CMix::NoColour, false);
        mix.AddFluid(kFluid, 0.1, CMix::NoColour);
        ASSERT_TRUE(mix.Save()) << prompter.messages.join(u'\n').toStdString();
    }

    // The bytes the server holds, as hex, read by the test's own connection
    // (of those a copy takes along: the items, not the sample's field
    // values or the sieve it does not use).
    void ExpectStoredAsTyped(const kivtest::TempDatabase& in, bool onlyCopied = false)
    {
        for (const StoredText& t : Texts()) {
            if (onlyCopied && (t.what == std::string("field") || t.what == std::string("sieve")))
                continue;
            const QString hex = IsPg() ? QStringLiteral("encode(convert_to(%1, 'UTF8'), 'hex')")
                                       : QStringLiteral("lower(hex(%1))");
            EXPECT_EQ(in.Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                     .arg(hex.arg(QLatin1String(t.column)), QLatin1String(t.table),
                                          QLatin1String(t.where))),
                      QString::fromLatin1(t.text.toUtf8().toHex()))
                << t.what;
        }
    }

    // What the program reads and lists of them.
    void ExpectReadBackExactly()
    {
        CSample sample(ds, kSample, false);
        ASSERT_TRUE(sample.LoadDetails());
        EXPECT_EQ(sample.GetName(), sampleName);
        ASSERT_EQ(sample.GetFieldCount(), 1);
        EXPECT_EQ(sample.GetFieldText(0), fieldValue);
        EXPECT_EQ(sample.GetSpec(0)->GetName(), specName);
        CMix mix(ds, kMix, false);
        ASSERT_TRUE(mix.LoadDetails());
        EXPECT_EQ(mix.GetName(), mixName);
        ASSERT_EQ(mix.GetSampleList()->GetSize(), 1);
        EXPECT_EQ(mix.GetSampleList()->GetAt(0)->GetName(), sampleName);
        ASSERT_EQ(mix.GetFluidList()->GetSize(), 1);
        EXPECT_EQ(mix.GetFluidList()->GetAt(0)->GetName(), fluidName);
        CSieve sieve(ds, kSieve, false);
        EXPECT_EQ(sieve.GetMetricName(), sieveName);
        const struct
        {
            CItemArray items;
            int32_t id;
            QString name;
        } lists[] = {
            { CItemLists::GetSamples(ds, 255), kSample, sampleName },
            { CItemLists::GetMixes(ds, 255), kMix, mixName },
            { CItemLists::GetSpecs(ds, 255), kSpec, specName },
            { CItemLists::GetFluids(ds, 255), kFluid, fluidName },
        };
        for (const auto& list : lists) {
            QStringList names;
            for (int i = 0; i < list.items.GetSize(); ++i)
                if (list.items.GetAt(i)->GetId() == list.id)
                    names << list.items.GetAt(i)->GetName();
            EXPECT_EQ(names, QStringList{ list.name });
        }
    }
};

TEST_P(TypedTexts, AreStoredReadListedBackedUpAndRestoredAsTyped)
{
    SaveEveryKind();
    if (HasFatalFailure())
        return;
    ExpectStoredAsTyped(*db);
    ExpectReadBackExactly();

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("texts.bak"));
    ASSERT_TRUE(CDataSourceBackup::BackupToFile(ds, path)) << prompter.messages.join(u'\n').toStdString();
    prompter.answers = { CPrompter::IDYES };
    ASSERT_TRUE(CDataSourceBackup::RestoreFromFile(ds, path)) << prompter.messages.join(u'\n').toStdString();
    ExpectStoredAsTyped(*db);
    ExpectReadBackExactly();
}

// A copy of the mix into another source of the same driver takes its
// sample, fluid and specification along, their names as typed.
TEST_P(TypedTexts, AreCopiedToAnotherSourceAsTyped)
{
    SaveEveryKind();
    if (HasFatalFailure())
        return;
    kivtest::TempDatabase targetDb(GetParam());
    const uint8_t target = sources.Add(QStringLiteral("Target"), targetDb.ConnectionString(), false);
    ASSERT_TRUE(sources.Connect(target) && sources.GenerateSchema(target));
    CMix mix(ds, kMix, false);
    ASSERT_TRUE(mix.LoadDetails());
    int32_t id = 0;
    ASSERT_TRUE(mix.CopyToDataSource(target, false, &id, true, false)) << prompter.messages.join(u'\n').toStdString();
    ExpectStoredAsTyped(targetDb, true);
    sources.Disconnect(target);
}

// A session whose client encoding is not UTF-8 unless the program sets it
// (PGCLIENTENCODING, which psqlODBC's ANSI build takes as it stands, set to
// LATIN1 as on a Western European workstation): the server still holds the
// texts' UTF-8 bytes, and the program reads them back as typed.
TEST_P(TypedTexts, AreStoredAsTypedWhenTheSessionWouldNotSpeakUtf8)
{
    if (!IsPg())
        GTEST_SKIP() << "a client encoding is the server's";
    const QByteArray previous = qgetenv("PGCLIENTENCODING");
    qputenv("PGCLIENTENCODING", "LATIN1");
    sources.Disconnect(ds);
    const bool connected = sources.Connect(ds);
    if (previous.isNull())
        qunsetenv("PGCLIENTENCODING");
    else
        qputenv("PGCLIENTENCODING", previous);
    ASSERT_TRUE(connected) << prompter.messages.join(u'\n').toStdString();
    SaveEveryKind();
    if (HasFatalFailure())
        return;
    ExpectStoredAsTyped(*db);
    ExpectReadBackExactly();
}

INSTANTIATE_TEST_SUITE_P(Drivers, TypedTexts, testing::ValuesIn(kivtest::EveryDriver()), kivtest::DriverParamName);

} // namespace
