#include "tests/editors/DockedPanesTest.h"

#include "editors/EditorCommands.h"
#include "platform/ui/CCommandTable.h"
#include "model/CSample.h"
#include "model/CSpec.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <functional>
#include <limits>

namespace editortest {
namespace {

// An editor's item holding a number that is no finite number (read so, or
// made so by code the dialogs do not guard), and what the database held.
struct SpoiltCase
{
    const char* name;
    uint8_t kind;
    std::function<void(CItem&)> spoil;
    const char* stored; // a query of what the save must leave as it was
};

void PrintTo(const SpoiltCase& c, std::ostream* os)
{
    *os << c.name;
}

class NotFiniteSaveTest : public DockedPanesTest, public testing::WithParamInterface<SpoiltCase>
{
};

// The editor's save check refuses the item with the message that says why,
// once, and nothing of it is written.
TEST_P(NotFiniteSaveTest, IsRefusedByTheEditorsSaveCheck)
{
    const SpoiltCase& c = GetParam();
    const int32_t id = c.kind == KindSample
                           ? StoreWetSample(1000.0, { { kWater, 50.0 } }, { { kSieve19, 500.0 }, { kSieve4, 450.0 } })
                           : StoreLimits({ { kSieve19, 0.9, 0.7 }, { kSieve4, 0.5, 0.3 } });
    const QString before = Query(QString::fromLatin1(c.stored));
    auto frame = OpenStored(c.kind, id);
    c.spoil(*frame->GetItem());
    frame->GetItem()->SetModified(true);
    Pick(*frame, ID_FILE_SAVE_ITEM);
    EXPECT_EQ(prompter.messages, QStringList{ CItem::NotFiniteMessage() });
    EXPECT_TRUE(frame->GetItem()->IsModified());
    EXPECT_EQ(Query(QString::fromLatin1(c.stored)), before);
}

// File > Export to File refuses the item with the same message, once,
// before any file is asked for or written; the item keeps its change.
TEST_P(NotFiniteSaveTest, IsRefusedByExportWithoutAFile)
{
    const SpoiltCase& c = GetParam();
    const int32_t id = c.kind == KindSample
                           ? StoreWetSample(1000.0, { { kWater, 50.0 } }, { { kSieve19, 500.0 }, { kSieve4, 450.0 } })
                           : StoreLimits({ { kSieve19, 0.9, 0.7 }, { kSieve4, 0.5, 0.3 } });
    auto frame = OpenStored(c.kind, id);
    c.spoil(*frame->GetItem());
    frame->GetItem()->SetModified(true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("spoilt.orx"));
    prompter.files = { path };

    auto* file = frame->menuBar()->findChild<QMenu*>(QStringLiteral("fileMenu"));
    ASSERT_NE(file, nullptr);
    QAction* exportEntry = frame->Commands().Action(ID_FILE_EXPORT);
    ASSERT_TRUE(file->actions().contains(exportEntry));
    emit file->aboutToShow();
    ASSERT_TRUE(exportEntry->isEnabled());
    exportEntry->trigger();

    EXPECT_EQ(prompter.messages, QStringList{ CItem::NotFiniteMessage() });
    EXPECT_EQ(prompter.files.size(), 1U) << "no file was asked for";
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(frame->GetItem()->IsModified());
    EXPECT_FALSE(frame->GetItem()->HasFiniteValues()) << "the item keeps what it held";
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Items, NotFiniteSaveTest,
    testing::Values(
        SpoiltCase{ "InfiniteMassRetained", KindSample,
                    [](CItem& i) { static_cast<CSample&>(i).SetMassRetained(0, kInf); },
                    "SELECT SUM(mass_retained) FROM kiv_sample_sieves" },
        SpoiltCase{ "UndefinedFluidMass", KindSample,
                    [](CItem& i) { static_cast<CSample&>(i).SetFluidMass(0, kNaN); },
                    "SELECT mass FROM kiv_sample_others" },
        SpoiltCase{ "MassesBeyondANumber", KindSample,
                    [](CItem& i) {
                        auto& s = static_cast<CSample&>(i);
                        s.SetGrossMass(1e308);
                        s.SetMassRetained(0, 1e308);
                    },
                    "SELECT gross_wt FROM kiv_samples" },
        SpoiltCase{ "InfiniteUpperLimit", KindSpec,
                    [](CItem& i) { static_cast<CSpec&>(i).SetSieveMax(0, kInf); },
                    "SELECT SUM(max_value) FROM kiv_spec_sieves" },
        SpoiltCase{ "UndefinedLowerLimit", KindSpec,
                    [](CItem& i) { static_cast<CSpec&>(i).SetSieveMin(1, kNaN); },
                    "SELECT SUM(min_value) FROM kiv_spec_sieves" }),
    [](const testing::TestParamInfo<SpoiltCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace editortest
