#include "editors/CEditSampleFrame.h"
#include "editors/CEditSpecFrame.h"
#include "editors/EditorCommands.h"
#include "model/ItemContainers.h"
#include "panes/CSizeDockGridBar.h"
#include "panes/CSizeDockOthersSampleBar.h"
#include "panes/CSizeDockOthersSpec.h"
#include "tests/editors/EditorTest.h"

#include <QDockWidget>

namespace editortest {
namespace {

// The pane layout a sample or specification editor leaves and the next one
// finds; and Choose Fields on a source whose schema has no custom fields.
class EditorLayoutTest : public EditorTest, public testing::WithParamInterface<uint8_t>
{
protected:
    int32_t Store()
    {
        return GetParam() == KindSample ? StoreSample(QStringLiteral("Sand"))
                                        : StoreSpec(QStringLiteral("Base"));
    }
    std::unique_ptr<CEditItemFrame> Open() { return OpenStored(GetParam(), Store()); }
    static QDockWidget* Fluids(CEditItemFrame& frame)
    {
        if (auto* sample = qobject_cast<CEditSampleFrame*>(&frame))
            return sample->GetOthersBar();
        return static_cast<CEditSpecFrame&>(frame).GetOthersBar();
    }
    static Qt::DockWidgetArea Home()
    {
        return GetParam() == KindSample ? Qt::BottomDockWidgetArea : Qt::LeftDockWidgetArea;
    }
};

TEST_P(EditorLayoutTest, TheLayoutLeftBehindComesBack)
{
    auto frame = Open();
    frame->addDockWidget(Qt::TopDockWidgetArea, Fluids(*frame));
    frame.release()->DestroyWindow();
    auto again = Open();
    EXPECT_EQ(again->dockWidgetArea(Fluids(*again)), Qt::TopDockWidgetArea);
    EXPECT_EQ(again->dockWidgetArea(again->GetGridBar()), Home());
}

TEST_P(EditorLayoutTest, ALayoutNamingAPaneThisEditorLacksLeavesThePanesWhereTheyStart)
{
    auto frame = Open();
    auto* extra = new QDockWidget(QStringLiteral("Extra"), frame.get());
    extra->setObjectName(QStringLiteral("59500"));
    frame->addDockWidget(Qt::RightDockWidgetArea, extra);
    frame->addDockWidget(Qt::TopDockWidgetArea, Fluids(*frame));
    frame.release()->DestroyWindow();
    auto again = Open();
    EXPECT_FALSE(again->CanLoadBarState(again->GetSettingsSection()));
    EXPECT_EQ(again->dockWidgetArea(Fluids(*again)), Home());
    EXPECT_EQ(again->dockWidgetArea(again->GetGridBar()), Home());
    EXPECT_TRUE(Fluids(*again)->isVisible());
    EXPECT_TRUE(again->GetGridBar()->isVisible());
}

// Custom fields came with schema 2.0.0: an older source has no rows for them.
TEST_P(EditorLayoutTest, ChooseFieldsIsOffBeforeTheSchemaHadCustomFields)
{
    const int32_t id = Store();
    for (const char* table : { "kiv_sample_fields", "kiv_mix_fields", "kiv_spec_fields",
                               "kiv_sample_reqd_fields", "kiv_mix_reqd_fields",
                               "kiv_spec_reqd_fields" })
        Exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
    ASSERT_TRUE(Exec(QStringLiteral("UPDATE kiv_version SET vers_num = 65536")));
    sources.GetInfo(1)->SetSchemaVersion(-1);
    auto frame = OpenStored(GetParam(), id);
    ASSERT_NE(frame->GetItem(), nullptr);
    EXPECT_EQ(frame->GetItem()->GetName(), GetParam() == KindSample ? "Sand" : "Base");
    EXPECT_FALSE(frame->HasCustomFieldRows());
    EXPECT_FALSE(Enabled(*frame, ID_FILE_CHOOSE_FIELDS));
    EXPECT_TRUE(Enabled(*frame, ID_FILE_EXPORT));
}

INSTANTIATE_TEST_SUITE_P(Editors, EditorLayoutTest, testing::Values(KindSample, KindSpec),
                         [](const testing::TestParamInfo<uint8_t>& info) {
                             return info.param == KindSample ? "Sample" : "Spec";
                         });

} // namespace
} // namespace editortest
