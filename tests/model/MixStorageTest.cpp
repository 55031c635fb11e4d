/*
 * Tests a mix against real databases: saving, loading, deleting, copying to another source and
 * writing to a file, with the whole suite run once for each driver. A test either changes the mix
 * through CMix and checks the rows with plain SQL through db, or plants rows through db and checks
 * what CMix makes of them, so neither direction vouches for itself. Questions to the user are
 * played through the prompter: the answers are queued before the call, and the messages it
 * collected are checked after it. Tests that copy build a second database and register it as
 * another source, seeded with the same samples, fluids, sieves and spec as the first.
 */
#include "model/CMix.h"
#include "platform/CArchive.h"
#include "tests/db/KivDatabaseTest.h"
#include "tests/model/NearWholeProportions.h"

#include <algorithm>
#include <bit>
#include <iomanip>
#include <string_view>
#include <map>

#include <memory>

namespace {

using kivtest::KivDatabaseTest;
using kivtest::TempDatabase;

// The SQL in this file spells these ids out as numbers, both in the seeded rows and in the checks,
// so a value changed here must be changed there too. The mixes 21 to 23 are not seeded; each test
// stores the ones it needs.
enum : int32_t {
    kSand = 11, kGravel = 12, kFiller = 13,
    kWater = 901, kBitumen = 902,
    k10mm = 101, k5mm = 102,
    kSpec = 301,
    kInner = 21, kOuter = 22, kOther = 23,
};

// Data source 1 with the system's schema and the stored items a mix refers
// to, written by hand so that only the mix's own code is under test.
class MixStorage : public KivDatabaseTest
{
protected:
    // A skip in the base SetUp only returns from that function, so it has to be asked for here
    // before db is used.
    void SetUp() override
    {
        KivDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        AddReferredRows(*db);
    }

    // Static and given the database, so that a copy's target can be seeded like the first source.
    // The samples get no sieve or fluid rows here; a test that needs a grading adds them itself. A
    // failing ASSERT leaves only this function, but a fatal failure during SetUp also keeps the
    // test body from running.
    static void AddReferredRows(TempDatabase& database)
    {
        for (const char* sql : {
                 "INSERT INTO kiv_samples (samples_id, sample_name, gross_wt, cost, presieved) VALUES (11, 'Sand', 1000, 10, 'N')",
                 "INSERT INTO kiv_samples (samples_id, sample_name, gross_wt, cost, presieved) VALUES (12, 'Gravel', 1100, 20, 'N')",
                 "INSERT INTO kiv_samples (samples_id, sample_name, gross_wt, cost, presieved) VALUES (13, 'Filler', 500, 5, 'N')",
                 "INSERT INTO kiv_others (others_id, others_name, cost) VALUES (901, 'Water (test)', 0.5)",
                 "INSERT INTO kiv_others (others_id, others_name, cost) VALUES (902, 'Bitumen (test)', 100)",
                 "INSERT INTO kiv_sieves (sieves_id, metric_name, mesh_name, sieve_size) VALUES (101, '10 mm', '3/8 in', 10)",
                 "INSERT INTO kiv_sieves (sieves_id, metric_name, mesh_name, sieve_size) VALUES (102, '5 mm', 'No. 4', 5)",
                 "INSERT INTO kiv_specs (specs_id, spec_name) VALUES (301, 'Base course')",
             })
            ASSERT_TRUE(database.Exec(QString::fromLatin1(sql)));
    }

    // A second source of the same driver, set up like the first.
    uint8_t AddTarget(TempDatabase& database)
    {
        // Returns the number of the new source, or 0 when connecting or building the schema fails.
        // The ASSERT macros need a void function, so the callers check for 0 instead.
        const uint8_t target = sources.Add(QStringLiteral("Target"), database.ConnectionString(), false);
        CSchemaDefn schema;
        CKivSchema::Build(schema);
        // The order matters: the tables are generated through the connection that Connect opens,
        // and the rows added afterwards need those tables.
        if (!sources.Connect(target)
            || !CSchemaGenerator::Generate(*sources.GetDatabase(target), schema, CKivSchema::CurrentVersion))
            return 0;
        AddReferredRows(database);
        return target;
    }

    // Writes the bare header row past CMix. The name goes between the quotes as it stands, so it
    // must not contain an apostrophe.
    void StoreMix(int32_t id, const QString& name)
    {
        ASSERT_TRUE(db->Exec(QStringLiteral("INSERT INTO kiv_mixes (mixes_id, mix_name) VALUES (%1, '%2')")
                                 .arg(id)
                                 .arg(name)));
    }
    // The proportion and the flag are text so that the database gets exactly the literal the test
    // names, including values CMix itself would not write, such as a flag of 'yes'.
    void StoreSampleRow(int32_t mix, int32_t sample, const QString& proportion, int colour, const QString& isDry)
    {
        ASSERT_TRUE(db->Exec(QStringLiteral("INSERT INTO kiv_mix_samples (mixes_id, samples_id, proportion, "
                                            "colour, isdry) VALUES (%1, %2, %3, %4, '%5')")
                                 .arg(mix)
                                 .arg(sample)
                                 .arg(proportion)
                                 .arg(colour)
                                 .arg(isDry)));
    }
    // Links two mixes without any check by CMix, which is how the tests below close a circle: a
    // row (22, 21) followed by a row (21, 22) makes each contain the other.
    void StoreMixRow(int32_t container, int32_t contained, const QString& proportion)
    {
        ASSERT_TRUE(db->Exec(QStringLiteral("INSERT INTO kiv_mix_mixes (container_mixes_id, contained_mixes_id, "
                                            "proportion, colour, isdry) VALUES (%1, %2, %3, -1, 'N')")
                                 .arg(container)
                                 .arg(contained)
                                 .arg(proportion)));
    }

    // From now on the program's connection may only read, as on a source the
    // user has no right to change.
    void MakeReadOnly()
    {
        // Both statements act on the session they are run in, so they have to go through the
        // program's own connection, ds, and not through db.
        ASSERT_TRUE(sources.ExecuteSQL(ds, IsPg() ? QStringLiteral("SET SESSION CHARACTERISTICS AS "
                                                                   "TRANSACTION READ ONLY")
                                                  : QStringLiteral("PRAGMA query_only = ON")));
        // Proves that the setting took hold. Without this, a test that expects no writes could
        // pass on a connection that still allowed them.
        ASSERT_FALSE(sources.ExecuteSQL(ds, QStringLiteral("DELETE FROM kiv_mix_mixes"), true));
    }

    // The test picks the id, so that its SQL can name the rows beforehand. The last constructor
    // argument marks the mix as new, where Stored passes false for one that is already in the
    // source.
    std::unique_ptr<CMix> NewMix(int32_t id, const QString& name)
    {
        auto mix = std::make_unique<CMix>(ds, id, true);
        mix->SetName(name);
        return mix;
    }
    // Source 0 stands for the test's own source; a member such as ds cannot be a default argument.
    // The mix comes back unloaded, so a test calls LoadDetails or leaves it to the method under
    // test.
    std::unique_ptr<CMix> Stored(int32_t id, uint8_t source = 0)
    {
        return std::make_unique<CMix>(source ? source : ds, id, false);
    }
    // A stored mix of one sample and bitumen, to be contained.
    void SaveInner()
    {
        // Index 0 is the gravel and index 1 the bitumen. The choice of gravel matters to the copy
        // test, which deletes that sample from the target to have something missing one level
        // down.
        auto inner = NewMix(kInner, QStringLiteral("Inner"));
        inner->AddSample(kGravel, 0.8, 0x112233, false);
        inner->AddFluid(kBitumen, 0.2, 0x445566);
        ASSERT_TRUE(inner->Save());
    }

    // Reads through the test's own database object, so a check does not depend on CMix's loading
    // code.
    QString Scalar(const QString& sql) const { return db->Scalar(sql); }
};

// Gives each kind of content a mix can hold at least one entry, then compares the rows and a
// freshly loaded mix with what was put in.
TEST_P(MixStorage, RoundTripOfANestedMix)
{
    SaveInner();
    // The apostrophe would end the SQL string early if the save did not quote or bind the name
    // properly.
    auto mix = NewMix(kOuter, QStringLiteral("O'Brien's blend"));
    mix->AddMix(kInner, 0.3, 0x0000FF, false);
    mix->AddSample(kSand, 0.4, 0x00FF00, true);
    // Without a colour the mix has to choose one itself. The checks below expect that choice in
    // the row and again after loading, so it is made once and kept, not made anew at each load.
    mix->AddSample(kFiller, 0.2, CMix::NoColour, false);
    mix->AddFluid(kWater, 0.1, 0xFF0000);
    mix->AddSieve(k10mm);
    mix->AddSieve(k5mm);
    EXPECT_TRUE(mix->AddSpec(kSpec));
    // One mix, two samples and one fluid. Sieves and specs are not constituents and do not count.
    ASSERT_EQ(mix->GetConstituentCount(), 4);
    ASSERT_TRUE(mix->Save());
    EXPECT_FALSE(mix->IsModified());

    // What the database holds, read independently.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT mix_name FROM kiv_mixes WHERE mixes_id = 22")), "O'Brien's blend");
    const QList<QStringList> samples =
        db->Query(QStringLiteral("SELECT samples_id, proportion, colour, isdry FROM kiv_mix_samples "
                                 "WHERE mixes_id = 22 ORDER BY samples_id"));
    ASSERT_EQ(samples.size(), 2);
    EXPECT_EQ(samples[0][0], "11");
    EXPECT_DOUBLE_EQ(samples[0][1].toDouble(), 0.4);
    EXPECT_EQ(samples[0][2], QString::number(0x00FF00));
    EXPECT_EQ(samples[0][3], "Y");
    // The first colour of the table that none of red, green and blue takes.
    EXPECT_EQ(samples[1][2], QString::number(CColourFactory::TableEntry(3)));
    EXPECT_EQ(samples[1][3], "N");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT contained_mixes_id FROM kiv_mix_mixes WHERE container_mixes_id = 22")), "21");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kiv_mix_sieves WHERE mixes_id = 22")), "2");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT specs_id FROM kiv_mix_specs WHERE mixes_id = 22")), "301");

    auto loaded = Stored(kOuter);
    ASSERT_TRUE(loaded->LoadDetails());
    EXPECT_EQ(loaded->GetName(), QStringLiteral("O'Brien's blend"));
    ASSERT_EQ(loaded->GetConstituentCount(), 4);
    EXPECT_FALSE(loaded->IsModified());
    // The indexes can be compared one to one because constituents are numbered mixes first, then
    // samples, then fluids, and the two samples were added in id order (11, 13), the order in
    // which they are read back.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(loaded->GetConstituent(i)->GetId(), mix->GetConstituent(i)->GetId()) << i;
        EXPECT_DOUBLE_EQ(loaded->GetProportion(i), mix->GetProportion(i)) << i;
        EXPECT_EQ(loaded->GetIsDry(i), mix->GetIsDry(i)) << i;
        EXPECT_EQ(loaded->GetColour(i), mix->GetColour(i)) << i;
        // Locks are not compared with the mix that was saved: after a load each constituent is
        // expected to be locked.
        EXPECT_TRUE(loaded->GetLock(i));
    }
    // Loading the outer mix must bring the contained one with its own constituents, name and
    // colours, with no separate load by the caller.
    auto* inner = static_cast<CMix*>(loaded->GetMix(0));
    ASSERT_EQ(inner->GetConstituentCount(), 2);
    EXPECT_EQ(inner->GetName(), QStringLiteral("Inner"));
    EXPECT_EQ(inner->GetColour(1), 0x445566u);
    EXPECT_EQ(loaded->GetSieves().GetSize(), 2);
    EXPECT_EQ(loaded->GetSpecList()->GetSize(), 1);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'\n').toStdString();
}

// Covers three sums: one far from 1, one of zero, and one that misses 1 only by the rounding of
// the stored decimals.
TEST_P(MixStorage, StoredProportionsAreNormalisedWhenRead)
{
    // 0.2 + 0.2 = 0.4, so each proportion is divided by 0.4 and becomes 0.5. The mix then differs
    // from its rows and counts as modified.
    StoreMix(30, QStringLiteral("Scaled"));
    StoreSampleRow(30, kSand, QStringLiteral("0.2"), -1, QStringLiteral("N"));
    StoreSampleRow(30, kGravel, QStringLiteral("0.2"), -1, QStringLiteral("N"));
    auto scaled = Stored(30);
    ASSERT_TRUE(scaled->LoadDetails());
    EXPECT_EQ(scaled->GetProportion(0), 0.5);
    EXPECT_EQ(scaled->GetProportion(1), 0.5);
    EXPECT_TRUE(scaled->IsModified());

    SaveInner();
    StoreMix(31, QStringLiteral("Zeros"));
    // With a sum of 0 there is nothing to divide by, so the first constituent takes the whole 1
    // and the others stay at 0.
    StoreSampleRow(31, kSand, QStringLiteral("0"), -1, QStringLiteral("N"));
    StoreMixRow(31, kInner, QStringLiteral("0"));
    auto zeros = Stored(31);
    ASSERT_TRUE(zeros->LoadDetails());
    EXPECT_EQ(zeros->GetProportion(0), 1.0); // the contained mix comes first
    EXPECT_EQ(zeros->GetProportion(1), 0.0);

    // 3 x 0.333333 = 0.999999. The values are still scaled to a third each, but a gap of 0.000001
    // is taken for rounding and does not mark the mix as modified, unlike the gap of 0.6 above.
    StoreMix(32, QStringLiteral("Thirds"));
    for (int32_t sample : { kSand, kGravel, kFiller })
        StoreSampleRow(32, sample, QStringLiteral("0.333333"), -1, QStringLiteral("N"));
    auto thirds = Stored(32);
    ASSERT_TRUE(thirds->LoadDetails());
    EXPECT_NEAR(thirds->GetProportion(2), 1.0 / 3, 1e-15);
    EXPECT_FALSE(thirds->IsModified());
}

// A third has no exact binary form, so this checks that the equalised values come back near enough
// not to make a freshly loaded mix look modified.
TEST_P(MixStorage, EqualThirdsSurviveASave)
{
    auto mix = NewMix(33, QStringLiteral("Thirds"));
    // The proportions given here do not matter, since EqualiseProportions replaces all three
    // before the save.
    mix->AddSample(kSand, 0.0, CMix::NoColour, false);
    mix->AddSample(kGravel, 0.0, CMix::NoColour, false);
    mix->AddSample(kFiller, 0.0, CMix::NoColour, false);
    mix->EqualiseProportions();
    ASSERT_TRUE(mix->Save());
    auto loaded = Stored(33);
    ASSERT_TRUE(loaded->LoadDetails());
    EXPECT_DOUBLE_EQ(loaded->GetProportion(1), mix->GetProportion(1));
    EXPECT_FALSE(loaded->IsModified());
}

TEST_P(MixStorage, ProportionsKeepEveryBitThroughASave)
{
    // Shortest-form literals of these SQLite reads as the neighbouring
    // double; 1 - p is exact for them, so the read's scaling changes nothing.
    int32_t id = 40;
    // The two proportions sum to exactly 1, so scaling divides by 1 and any difference must come
    // from how the number was written or read.
    for (const double p : { 0.503242509471235, 0.970210676857373, 0.631109867874246 }) {
        auto mix = NewMix(id, QStringLiteral("Blend %1").arg(id));
        mix->AddSample(kSand, p, CMix::NoColour, false);
        mix->AddSample(kGravel, 1.0 - p, CMix::NoColour, false);
        ASSERT_TRUE(mix->Save());
        // The increment comes after the use: this loads the mix just saved and moves id on for the
        // next proportion.
        auto loaded = Stored(id++);
        ASSERT_TRUE(loaded->LoadDetails());
        ASSERT_EQ(loaded->GetSample(0)->GetId(), kSand);
        // Compared with EXPECT_EQ on purpose, as EXPECT_DOUBLE_EQ would accept the neighbouring
        // double that this test is meant to catch.
        EXPECT_EQ(loaded->GetSampleProportion(0), p);
        EXPECT_FALSE(loaded->IsModified());
    }
}

// A mix whose proportions sum to 1 but for the last bits, loaded, renamed and
// saved, twice, then copied to another source: the rows hold the proportions
// as first stored. Proportions further from 1 are scaled by the first load,
// and then kept as scaled.
TEST_P(MixStorage, ProportionsThatSumToOneKeepTheirBitsThroughRenamedSavesAndACopy)
{
    TempDatabase targetDb(GetParam());
    ASSERT_TRUE(targetDb.Available());
    const uint8_t target = AddTarget(targetDb);
    ASSERT_NE(target, 0);
    // Samples come back in id order, then the fluids: index order.
    struct Place
    {
        const char* table;
        const char* column;
        int32_t id;
    };
    // Proportion i of a case belongs to places[i], both when the mix is built and when the rows
    // are read. The samples must therefore stay in ascending id order and ahead of the fluids, or
    // the values would be compared with the wrong constituents after a load.
    const Place places[] = {
        { "kiv_mix_samples", "samples_id", kSand },  { "kiv_mix_samples", "samples_id", kGravel },
        { "kiv_mix_samples", "samples_id", kFiller }, { "kiv_mix_others", "others_id", kWater },
        { "kiv_mix_others", "others_id", kBitumen },
    };
    // Asks for each proportion by its own key, so the result does not depend on row order.
    // ExactReal wraps the column so that the text handed back keeps the full value; a shortened
    // decimal would hide or invent a difference in the last bits.
    const auto stored = [&](const TempDatabase& database, int32_t mix, size_t count) {
        std::vector<double> values;
        for (size_t i = 0; i < count; ++i) {
            const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE mixes_id = %3 AND %4 = %5")
                                    .arg(database.ExactReal(QStringLiteral("proportion")),
                                         QLatin1String(places[i].table))
                                    .arg(mix)
                                    .arg(QLatin1String(places[i].column))
                                    .arg(places[i].id);
            values.push_back(database.Scalar(sql).toDouble());
        }
        return values;
    };
    // Compares bit patterns, which also tells 0.0 from -0.0, where == does not. Seventeen
    // significant digits are enough to print two neighbouring doubles differently.
    const auto expectBits = [](const std::vector<double>& actual, const std::vector<double>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(std::bit_cast<uint64_t>(actual[i]), std::bit_cast<uint64_t>(expected[i]))
                << i << ": " << std::setprecision(17) << actual[i] << " for " << expected[i];
    };
    int32_t id = 60;
    for (const kivtest::NearWholeCase& c : kivtest::kNearWholeCases) {
        SCOPED_TRACE(c.name);
        const size_t count = c.proportions.size();
        ASSERT_LE(count, std::size(places));
        // Each case gets an id of its own, the first being 61, so the rows of one case cannot be
        // mistaken for those of another.
        auto mix = NewMix(++id, QString::fromLatin1(c.name));
        for (size_t i = 0; i < count; ++i) {
            // The string_view makes this a comparison of the text; two const char pointers would
            // be compared by address.
            if (places[i].table == std::string_view("kiv_mix_others"))
                mix->AddFluid(places[i].id, c.proportions[i], CMix::NoColour);
            else
                mix->AddSample(places[i].id, c.proportions[i], CMix::NoColour, false);
        }
        ASSERT_TRUE(mix->Save());
        // The first save is expected to write the proportions as given, with no scaling; scaling
        // belongs to the load.
        expectBits(stored(*db, id, count), c.proportions);
        // The second round is there to catch drift: if each load scaled the values afresh, the
        // last bits could move again after the first round had settled them.
        for (const char* name : { "Renamed", "Renamed again" }) {
            auto loaded = Stored(id);
            ASSERT_TRUE(loaded->LoadDetails());
            ASSERT_EQ(loaded->GetConstituentCount(), static_cast<int>(count));
            // Only the cases marked as kept must load unmodified. For the others the first load
            // may scale, and the rows are then compared with the scaled values.
            if (c.kept) {
                EXPECT_FALSE(loaded->IsModified());
            }
            loaded->SetName(QString::fromLatin1(name));
            ASSERT_TRUE(loaded->Save());
            expectBits(stored(*db, id, count), kivtest::NormalisedProportions(c));
        }
        int32_t newId = 0;
        // The target has no mix with this id yet, so the copy keeps the id.
        ASSERT_TRUE(Stored(id)->CopyToDataSource(target, false, &newId, true, true));
        EXPECT_EQ(newId, id);
        expectBits(stored(targetDb, id, count), kivtest::NormalisedProportions(c));
    }
}

// Feeds the load flags and colours that are unusual or out of range. A lower case 'y' counts as
// yes, while 'yes' does not and reads as no.
TEST_P(MixStorage, ExcludeFluidsFlagAndColoursAsStored)
{
    StoreMix(40, QStringLiteral("Flags"));
    // 0x01000000 lies just above the 24 bits of an RGB colour, so it is treated as no colour and
    // the mix picks one, here the first of the table.
    StoreSampleRow(40, kSand, QStringLiteral("0.5"), 0x01000000, QStringLiteral("y"));
    StoreSampleRow(40, kGravel, QStringLiteral("0.25"), 0x00ABCDEF, QStringLiteral("N"));
    StoreSampleRow(40, kFiller, QStringLiteral("0.25"), -1, QStringLiteral("yes"));
    auto mix = Stored(40);
    ASSERT_TRUE(mix->LoadDetails());
    ASSERT_EQ(mix->GetConstituentCount(), 3);
    // Looks constituents up by id, so that the checks do not rely on the order in which they are
    // loaded.
    std::map<int32_t, int> index;
    for (int i = 0; i < 3; ++i)
        index[mix->GetConstituent(i)->GetId()] = i;
    EXPECT_TRUE(mix->GetIsDry(index[kSand]));
    EXPECT_FALSE(mix->GetIsDry(index[kGravel]));
    EXPECT_FALSE(mix->GetIsDry(index[kFiller]));
    EXPECT_EQ(mix->GetColour(index[kGravel]), 0x00ABCDEFu);
    const COLORREF chosen = mix->GetColour(index[kSand]);
    EXPECT_EQ(chosen, CColourFactory::TableEntry(0));
    // Choosing a colour for a row that had no usable one does not count as a change by the user.
    // The save below must write the choice all the same.
    EXPECT_FALSE(mix->IsModified());
    ASSERT_TRUE(mix->Save());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT colour FROM kiv_mix_samples WHERE mixes_id = 40 AND samples_id = 11")),
              QString::number(chosen));
    // The row held 'yes'. Saving replaces it by the flag the mix understood, so the stored text
    // now agrees with what was loaded.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT isdry FROM kiv_mix_samples WHERE mixes_id = 40 AND samples_id = 13")),
              "N");
}

// Shrinks the mix in two steps: first one of two samples goes, so a table is left partly filled,
// then four of the lists become empty.
TEST_P(MixStorage, SavingDeletesWhatTheMixNoLongerHolds)
{
    SaveInner();
    auto mix = NewMix(50, QStringLiteral("Shrinking"));
    mix->AddMix(kInner, 0.2, CMix::NoColour, false);
    mix->AddSample(kSand, 0.3, CMix::NoColour, false);
    mix->AddSample(kGravel, 0.3, CMix::NoColour, false);
    mix->AddFluid(kWater, 0.2, CMix::NoColour);
    mix->AddSieve(k10mm);
    mix->AddSpec(kSpec);
    ASSERT_TRUE(mix->Save());
    mix->RemoveSample(kSand);
    ASSERT_TRUE(mix->Save());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kiv_mix_samples WHERE mixes_id = 50")), "1");
    // An emptied list is a case of its own: there is no row left to write, yet the old rows still
    // have to go. The filler keeps the mix from being saved with no constituent.
    mix->RemoveMix(kInner);
    mix->RemoveSample(kGravel);
    mix->RemoveFluid(kWater);
    mix->RemoveSieve(k10mm);
    mix->RemoveSpec(kSpec);
    mix->AddSample(kFiller, 1.0, CMix::NoColour, false);
    ASSERT_TRUE(mix->Save());
    for (const char* sql : { "SELECT COUNT(*) FROM kiv_mix_mixes WHERE container_mixes_id = 50",
                             "SELECT COUNT(*) FROM kiv_mix_others WHERE mixes_id = 50",
                             "SELECT COUNT(*) FROM kiv_mix_sieves WHERE mixes_id = 50",
                             "SELECT COUNT(*) FROM kiv_mix_specs WHERE mixes_id = 50" })
        EXPECT_EQ(Scalar(QString::fromLatin1(sql)), "0") << sql;
    EXPECT_EQ(Scalar(QStringLiteral("SELECT samples_id FROM kiv_mix_samples WHERE mixes_id = 50")), "13");
}

// The samples of a mix come back in sample id order whatever the order the
// mix held them in (the table keeps none), also after a sample that was
// stored first is removed and added again last.
TEST_P(MixStorage, SamplesComeBackInIdOrderWhateverTheOrderTheyWereSavedIn)
{
    auto mix = NewMix(50, QStringLiteral("Reordered"));
    for (int32_t sample : { kSand, kGravel, kFiller })
        mix->AddSample(sample, 1.0 / 3.0, CMix::NoColour, false);
    ASSERT_TRUE(mix->Save());
    struct Case
    {
        std::vector<int32_t> order;
    };
    // The cases build on each other, as all of them rewrite mix 50. The third drops the filler and
    // the fourth brings it back last, so its row is newer than the other two but still has to be
    // read in id order.
    for (const Case& c : { Case{ { kGravel, kFiller, kSand } }, Case{ { kFiller, kSand, kGravel } },
                           Case{ { kSand, kGravel } }, Case{ { kGravel, kSand, kFiller } } }) {
        auto stored = Stored(50);
        ASSERT_TRUE(stored->LoadDetails());
        // Removes from the front until the list is empty. The ASSERT also ends the test if a
        // removal fails, where the loop would otherwise never finish.
        while (stored->GetSampleList()->GetSize() > 0)
            ASSERT_TRUE(stored->RemoveSampleAt(0));
        // Shares the whole equally, for instance 1/2 each in the case with two samples.
        for (int32_t sample : c.order)
            stored->AddSample(sample, 1.0 / double(c.order.size()), CMix::NoColour, false);
        ASSERT_TRUE(stored->Save());
        auto reopened = Stored(50);
        ASSERT_TRUE(reopened->LoadDetails());
        std::vector<int32_t> order;
        for (int j = 0; j < reopened->GetSampleList()->GetSize(); ++j)
            order.push_back(reopened->GetSampleList()->GetAt(j)->GetId());
        // The expected order is the case's own samples sorted by id, so the case that leaves one
        // out needs no separate list.
        std::vector<int32_t> byId = c.order;
        std::sort(byId.begin(), byId.end());
        EXPECT_EQ(order, byId);
    }
}

// A constituent row the database refuses fails the save with the row's own
// error, once, and the stored rows stay as they were.
TEST_P(MixStorage, ARefusedConstituentRowFailsTheSaveAndKeepsTheStoredRows)
{
    auto mix = NewMix(50, QStringLiteral("Refused"));
    mix->AddSample(kSand, 0.5, CMix::NoColour, false);
    mix->AddSample(kGravel, 0.5, CMix::NoColour, false);
    ASSERT_TRUE(mix->Save());
    // Set only after the first save, which has to succeed to leave rows worth keeping.
    FailOn(QStringLiteral("kiv_mix_samples"), QStringLiteral("INSERT"));
    // Counting on the proportion shows that the old rows themselves survived and not just their
    // number. 0.5 is exact in binary, so the comparison in SQL is reliable.
    const QString stored = QStringLiteral("SELECT COUNT(*) FROM kiv_mix_samples WHERE mixes_id = 50 AND proportion = 0.5");
    ASSERT_EQ(Scalar(stored), "2");
    // Still sums to 1, but neither value is 0.5, so a row that had been changed or deleted before
    // the refusal would lower the count of 2.
    mix->SetProportion(0, 0.25);
    mix->SetProportion(1, 0.75);
    prompter.messages.clear();
    EXPECT_FALSE(mix->Save());
    ASSERT_EQ(prompter.messages.size(), 1) << prompter.messages.join(u'\n').toStdString();
    EXPECT_TRUE(prompter.messages[0].contains(QLatin1String("refused"))) << prompter.messages[0].toStdString();
    EXPECT_EQ(Scalar(stored), "2");
    // The changes are not in the source, so the mix must still count as modified and can be saved
    // again.
    EXPECT_TRUE(mix->IsModified());
}

// Loads a nested mix over a connection that refuses writes. Everything is stored beforehand, as
// MakeReadOnly cannot be undone within the test.
TEST_P(MixStorage, ReadingNeverWrites)
{
    SaveInner();
    auto outer = NewMix(kOuter, QStringLiteral("Outer"));
    outer->AddMix(kInner, 0.5, CMix::NoColour, false);
    outer->AddSample(kSand, 0.5, CMix::NoColour, false);
    ASSERT_TRUE(outer->Save());
    MakeReadOnly();
    auto loaded = Stored(kOuter);
    ASSERT_TRUE(loaded->LoadHeader());
    ASSERT_TRUE(loaded->LoadDetails());
    EXPECT_EQ(loaded->GetConstituentCount(), 2);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'\n').toStdString();
}

// The outer mix contains the inner, and a planted row makes the inner contain the outer again.
// Without a stop, the load would follow the two links for ever.
TEST_P(MixStorage, ACycleMetWhileReadingIsBrokenInMemoryAndInTheSource)
{
    SaveInner();
    StoreMix(kOuter, QStringLiteral("Outer"));
    StoreSampleRow(kOuter, kSand, QStringLiteral("0.5"), -1, QStringLiteral("N"));
    StoreMixRow(kOuter, kInner, QStringLiteral("0.5"));
    StoreMixRow(kInner, kOuter, QStringLiteral("0.5")); // round in a circle
    auto outer = Stored(kOuter);
    ASSERT_TRUE(outer->LoadDetails());
    ASSERT_EQ(outer->GetMixList()->GetSize(), 1);
    EXPECT_TRUE(static_cast<CMix*>(outer->GetMix(0))->GetMixList()->IsEmpty());
    // Only the link that leads back to the mix being loaded is deleted, container 21. The link
    // from 22 to 21 is the legitimate one as seen from the outer mix, and it stays.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kiv_mix_mixes WHERE container_mixes_id = 21")), "0");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kiv_mix_mixes WHERE container_mixes_id = 22")), "1");
}

// The same circle, but the row that closes it cannot be deleted. The load still has to succeed and
// drop the link in memory.
TEST_P(MixStorage, ACycleOnASourceThatCannotBeWrittenStillReads)
{
    SaveInner();
    StoreMix(kOuter, QStringLiteral("Outer"));
    StoreSampleRow(kOuter, kSand, QStringLiteral("0.5"), -1, QStringLiteral("N"));
    StoreMixRow(kOuter, kInner, QStringLiteral("0.5"));
    StoreMixRow(kInner, kOuter, QStringLiteral("0.5"));
    MakeReadOnly();
    auto outer = Stored(kOuter);
    ASSERT_TRUE(outer->LoadDetails());
    EXPECT_EQ(outer->GetConstituentCount(), 2);
    EXPECT_TRUE(static_cast<CMix*>(outer->GetMix(0))->GetMixList()->IsEmpty());
    // Read from the other end, the circle breaks at the link back to it.
    auto inner = Stored(kInner);
    ASSERT_TRUE(inner->LoadDetails());
    // One contained mix here shows that the row from 21 to 22 is still in the source: the first
    // load left it out only in memory.
    ASSERT_EQ(inner->GetMixList()->GetSize(), 1);
    EXPECT_TRUE(static_cast<CMix*>(inner->GetMix(0))->GetMixList()->IsEmpty());
}

TEST_P(MixStorage, SavingBreaksLinksBackToTheMix)
{
    SaveInner();
    auto outer = NewMix(kOuter, QStringLiteral("Outer"));
    outer->AddMix(kInner, 0.5, CMix::NoColour, false);
    outer->AddSample(kSand, 0.5, CMix::NoColour, false);
    ASSERT_TRUE(outer->Save());
    // The outer mix is already in memory, so it cannot have met this row while loading. Only the
    // save can find it.
    StoreMixRow(kInner, kOuter, QStringLiteral("0.5")); // written meanwhile by others
    // A real change, so that the save has something to write.
    outer->SetProportion(0, 0.6);
    ASSERT_TRUE(outer->Save());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kiv_mix_mixes WHERE container_mixes_id = 21")), "0");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kiv_mix_mixes WHERE container_mixes_id = 22")), "1");
}

// Covers the three ways to delete a mix that others contain: refused without asking, cancelled
// halfway, and agreed to for each user.
TEST_P(MixStorage, DeletingAContainedMixAsksForEachUser)
{
    SaveInner();
    for (int32_t id : { kOuter, kOther }) {
        auto user = NewMix(id, QStringLiteral("User %1").arg(id));
        user->AddMix(kInner, 0.5, CMix::NoColour, false);
        user->AddSample(kSand, 0.5, CMix::NoColour, false);
        ASSERT_TRUE(user->Save());
    }
    auto inner = Stored(kInner);
    EXPECT_EQ(inner->GetUsers().GetSize(), 2);
    // With true, a mix in use is refused outright and the user is not asked.
    EXPECT_FALSE(inner->Delete(true));
    EXPECT_TRUE(prompter.messages.isEmpty());

    // OK for the first user and Cancel for the second. Both links must still be there afterwards,
    // so agreeing to the first question has no lasting effect unless the whole deletion goes
    // through.
    prompter.answers = { CPrompter::IDOK, CPrompter::IDCANCEL };
    EXPECT_FALSE(inner->Delete(false));
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages[0], QStringLiteral("The Mix 'Inner' is referenced in the Mix 'User 22'.  This "
                                                   "reference must be removed before 'Inner' can be deleted.  "
                                                   "Do you wish to remove the Mix from the Mix?"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kiv_mix_mixes WHERE contained_mixes_id = 21")), "2");

    prompter.answers = { CPrompter::IDOK, CPrompter::IDOK };
    EXPECT_TRUE(inner->Delete(false));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kiv_mix_mixes WHERE contained_mixes_id = 21")), "0");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kiv_mixes WHERE mixes_id = 21")), "0");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kiv_mix_others WHERE mixes_id = 21")), "0");
    // Only the link to the inner mix is removed from its users; the two mixes themselves stay.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kiv_mixes")), "2");
    // Gone: nothing to delete.
    EXPECT_TRUE(Stored(kInner)->Delete(false));
}

// Runs the copy into targets that lack the contained mix and, in two of them, a sample that only
// the contained mix uses.
TEST_P(MixStorage, CopyToAnotherSourceTakesItsDependencies)
{
    SaveInner();
    auto outer = NewMix(kOuter, QStringLiteral("Outer"));
    outer->AddMix(kInner, 0.4, 0x0000FF, true);
    outer->AddSample(kSand, 0.4, CMix::NoColour, false);
    outer->AddFluid(kWater, 0.2, 0xFF0000);
    outer->AddSieve(k5mm);
    outer->AddSpec(kSpec);
    ASSERT_TRUE(outer->Save());

    TempDatabase targetDb(GetParam());
    ASSERT_TRUE(targetDb.Available());
    const uint8_t target = AddTarget(targetDb);
    ASSERT_NE(target, 0);
    // Missing one level further down too: the contained mix's sample.
    ASSERT_TRUE(targetDb.Exec(QStringLiteral("DELETE FROM kiv_samples WHERE samples_id = 12")));

    // The contained mix is missing there: the user is asked, and No stops it.
    prompter.answers = { CPrompter::IDNO };
    // Receives the id that the mix has in the target, which the checks need when it differs from
    // the one in the source.
    int32_t newId = 0;
    EXPECT_FALSE(Stored(kOuter)->CopyToDataSource(target, false, &newId, false, false));
    EXPECT_EQ(targetDb.Scalar(QStringLiteral("SELECT COUNT(*) FROM kiv_mixes")), "0");

    // Yes, then No at the sample: everything copied so far goes again.
    prompter.answers = { CPrompter::IDYES, CPrompter::IDNO };
    // The inner mix was agreed to before its gravel was refused. The count of 0 shows that no half
    // of the copy stays behind.
    EXPECT_FALSE(Stored(kOuter)->CopyToDataSource(target, false, &newId, false, false));
    EXPECT_EQ(targetDb.Scalar(QStringLiteral("SELECT COUNT(*) FROM kiv_mixes")), "0");

    prompter.messages.clear();
    // The questions come from the outside in: first the outer mix's missing mix, then that mix's
    // missing sample. The answers are used in the same order.
    prompter.answers = { CPrompter::IDYES, CPrompter::IDYES };
    ASSERT_TRUE(Stored(kOuter)->CopyToDataSource(target, false, &newId, false, false));
    EXPECT_EQ(newId, kOuter);
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages[0], QStringLiteral("'Outer' contains 'Inner' which is not present in the target "
                                                   "datasource.  Would you also like to copy 'Inner' to the "
                                                   "target datasource?"));
    EXPECT_EQ(prompter.messages[1], QStringLiteral("'Inner' contains 'Gravel' which is not present in the target "
                                                   "datasource.  Would you also like to copy 'Gravel' to the "
                                                   "target datasource?"));
    EXPECT_EQ(targetDb.Scalar(QStringLiteral("SELECT sample_name FROM kiv_samples WHERE samples_id = 12")), "Gravel");
    // Loads from the target, which proves that the copied rows fit together there without the
    // first source.
    auto copied = Stored(kOuter, target);
    ASSERT_TRUE(copied->LoadDetails());
    ASSERT_EQ(copied->GetConstituentCount(), 3);
    EXPECT_EQ(copied->GetName(), QStringLiteral("Outer"));
    EXPECT_TRUE(copied->GetIsDry(0));
    EXPECT_EQ(copied->GetColour(0), 0x0000FFu);
    // Index 2 is the water, after the contained mix and the sand. 0.4 + 0.4 + 0.2 gives 1 in
    // doubles, so scaling leaves the value alone and an exact comparison is possible.
    EXPECT_EQ(copied->GetProportion(2), 0.2);
    EXPECT_EQ(static_cast<CMix*>(copied->GetMix(0))->GetConstituentCount(), 2);
    EXPECT_EQ(copied->GetSieves().GetSize(), 1);
    EXPECT_EQ(copied->GetSpecList()->GetSize(), 1);

    // Restoring a backup copies what is missing without asking.
    TempDatabase restoredDb(GetParam());
    const uint8_t restored = AddTarget(restoredDb);
    ASSERT_NE(restored, 0);
    ASSERT_TRUE(restoredDb.Exec(QStringLiteral("DELETE FROM kiv_samples WHERE samples_id = 12")));
    prompter.messages.clear();
    ASSERT_TRUE(Stored(kOuter)->CopyToDataSource(restored, false, &newId, true, true));
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(restoredDb.Scalar(QStringLiteral("SELECT COUNT(*) FROM kiv_mix_mixes")), "1");
    // Asked to fail on what is missing, it fails without asking.
    TempDatabase strictDb(GetParam());
    const uint8_t strict = AddTarget(strictDb);
    ASSERT_NE(strict, 0);
    // This target has all the samples but not the inner mix, and that alone is enough to make the
    // copy fail.
    EXPECT_FALSE(Stored(kOuter)->CopyToDataSource(strict, true, &newId, false, false));
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(strictDb.Scalar(QStringLiteral("SELECT COUNT(*) FROM kiv_mixes")), "0");
}

// The target already has a mix 60 of another name and content. Cancel leaves it alone, No copies
// under a new id, and Yes replaces it.
TEST_P(MixStorage, CopyOverAMixThatExistsInTheTarget)
{
    auto mix = NewMix(60, QStringLiteral("Here"));
    mix->AddSample(kSand, 0.7, 0x000011, false);
    mix->AddSample(kGravel, 0.3, 0x000022, true);
    ASSERT_TRUE(mix->Save());
    TempDatabase targetDb(GetParam());
    ASSERT_TRUE(targetDb.Available());
    const uint8_t target = AddTarget(targetDb);
    ASSERT_NE(target, 0);
    // Built by hand because NewMix creates mixes only in the test's own source.
    auto there = std::make_unique<CMix>(target, 60, true);
    there->SetName(QStringLiteral("There"));
    there->AddSample(kFiller, 1.0, CMix::NoColour, false);
    ASSERT_TRUE(there->Save());

    int32_t newId = 0;
    prompter.answers = { CPrompter::IDCANCEL };
    EXPECT_FALSE(Stored(60)->CopyToDataSource(target, false, &newId, false, false));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith(
        QStringLiteral("The item you are trying to copy already exists in the target datasource as 'There'.")));
    EXPECT_EQ(targetDb.Scalar(QStringLiteral("SELECT samples_id FROM kiv_mix_samples WHERE mixes_id = 60")), "13");

    prompter.answers = { CPrompter::IDNO };
    ASSERT_TRUE(Stored(60)->CopyToDataSource(target, false, &newId, false, false));
    // Which id is chosen is left open; it only has to differ from the one taken, and the rows are
    // then looked up by it.
    EXPECT_NE(newId, 60);
    EXPECT_EQ(targetDb.Scalar(QStringLiteral("SELECT COUNT(*) FROM kiv_mix_samples WHERE mixes_id = %1").arg(newId)),
              "2");
    EXPECT_EQ(targetDb.Scalar(QStringLiteral("SELECT mix_name FROM kiv_mixes WHERE mixes_id = %1").arg(newId)),
              "Here");

    prompter.answers = { CPrompter::IDYES };
    ASSERT_TRUE(Stored(60)->CopyToDataSource(target, false, &newId, false, false));
    EXPECT_EQ(newId, 60);
    const QList<QStringList> rows =
        targetDb.Query(QStringLiteral("SELECT samples_id, proportion, colour, isdry FROM kiv_mix_samples "
                                      "WHERE mixes_id = 60 ORDER BY samples_id"));
    // Two rows, and not three: the filler of the replaced mix must be gone and not merged with the
    // copied samples.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0], "11");
    EXPECT_DOUBLE_EQ(rows[0][1].toDouble(), 0.7);
    // 0x000011 is 17 in decimal, which is how the column holds a colour.
    EXPECT_EQ(rows[0][2], "17");
    EXPECT_EQ(rows[1][3], "Y");
    EXPECT_EQ(targetDb.Scalar(QStringLiteral("SELECT mix_name FROM kiv_mixes WHERE mixes_id = 60")), "Here");
}

// Writes a nested mix to an archive, reads it into a second one and takes the database away, so
// whatever the file failed to carry cannot be fetched later and shows up as a different result.
TEST_P(MixStorage, AFileCarriesEverythingItsConstituentsHold)
{
    // Gives the samples gradings and the gravel some water, so there is something to compare. The
    // sand passes (1000 - 100 - 500) / 1000 = 0.4 at 5 mm; the gravel has 1100 - 100 = 1000 of
    // solids and passes (1000 - 300 - 600) / 1000 = 0.1.
    for (const char* sql : {
             "INSERT INTO kiv_sample_sieves (samples_id, sieves_id, mass_retained) VALUES (11, 101, 100)",
             "INSERT INTO kiv_sample_sieves (samples_id, sieves_id, mass_retained) VALUES (11, 102, 500)",
             "INSERT INTO kiv_sample_sieves (samples_id, sieves_id, mass_retained) VALUES (12, 101, 300)",
             "INSERT INTO kiv_sample_sieves (samples_id, sieves_id, mass_retained) VALUES (12, 102, 600)",
             "INSERT INTO kiv_sample_others (samples_id, others_id, mass, item_order, colour) VALUES (12, 901, 100, 0, -1)",
             "INSERT INTO kiv_spec_sieves (sieves_id, specs_id, max_value, min_value) VALUES (102, 301, 0.6, 0.2)",
             "INSERT INTO kiv_spec_others (specs_id, others_id, max_value, min_value, spec_type) VALUES (301, 901, 0.1, 0.02, 1)",
         })
        ASSERT_TRUE(db->Exec(QString::fromLatin1(sql)));
    SaveInner();
    auto outer = NewMix(kOuter, QStringLiteral("Outer"));
    outer->AddMix(kInner, 0.5, CMix::NoColour, false);
    outer->AddSample(kSand, 0.4, CMix::NoColour, false);
    outer->AddFluid(kWater, 0.1, CMix::NoColour);
    outer->AddSpec(kSpec);
    ASSERT_TRUE(outer->Save());

    // Not loaded here on purpose: Serialize has to bring in the mix and what it contains before
    // writing.
    auto stored = Stored(kOuter);
    CArchive out;
    stored->Serialize(out);
    // Starts with no source and no id, so everything it knows afterwards came from the archive.
    CMix read(0, 0, false);
    CArchive in(out.GetData());
    read.Serialize(in);
    // No bytes left means that reading takes exactly as much as writing put in. A field handled on
    // one side only would shift all that follows.
    EXPECT_EQ(in.GetBytesLeft(), 0);
    // Without a database, the mix read from the file computes what the
    // stored one does.
    SetDataSources(nullptr);
    ASSERT_EQ(read.GetConstituentCount(), 3);
    // This and the other checks for a value above 0 make sure that the comparisons do not pass
    // merely because both sides are empty. Here the dry fraction is 0.5 x 0.8 x 10/11 + 0.4 =
    // 8.4/11.
    ASSERT_GT(stored->GetDryFraction(), 0.0);
    EXPECT_DOUBLE_EQ(read.GetDryFraction(), stored->GetDryFraction());
    for (double size : { 7.0, 5.0, 3.0 })
        EXPECT_DOUBLE_EQ(read.ComputePercPassing(size), stored->ComputePercPassing(size)) << size;
    EXPECT_DOUBLE_EQ(read.GetFractionPassingBySieveId(k5mm), stored->GetFractionPassingBySieveId(k5mm));
    EXPECT_DOUBLE_EQ(read.GetFluidContent(kWater), stored->GetFluidContent(kWater));
    EXPECT_DOUBLE_EQ(read.GetFluidContent(kBitumen), stored->GetFluidContent(kBitumen));
    // The inner mix costs 0.8 x 20 + 0.2 x 100 = 36, so the outer one costs 0.5 x 36 + 0.4 x 10 +
    // 0.1 x 0.5 = 22.05.
    ASSERT_GT(stored->GetCost(), 0.0);
    EXPECT_DOUBLE_EQ(read.GetCost(), stored->GetCost());
    ASSERT_GT(stored->SpecDeviation(0), 0.0);
    EXPECT_DOUBLE_EQ(read.SpecDeviation(0), stored->SpecDeviation(0));
    EXPECT_EQ(read.GetMix(0)->GetName(), QStringLiteral("Inner"));
    EXPECT_EQ(read.GetDataSource(), 0);
    // The data sources are global to the program, so they are put back before the test ends.
    SetDataSources(&sources);
}

// The parameter is the driver. The copy tests also pass it to their target databases, so both ends
// of a copy use the same one.
INSTANTIATE_TEST_SUITE_P(Drivers, MixStorage, testing::ValuesIn(kivtest::EveryDriver()),
                         kivtest::DriverParamName);

} // namespace
