#include "editors/CEditItemFrame.h"
#include "model/CItem.h"
#include "platform/CProfile.h"
#include "tests/shell/ExplorerUser.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

using kivtest::ExplorerUserTest;

struct StoredSizeCase
{
    const char* name;
    QSize stored;
};

// A sample's editor opened from the explorer, its window size stored by an
// earlier session (at another screen or font, perhaps): the whole window
// comes on the screen as it stands now, its stored size kept where it fits.
class EditorOnScreenTest : public ExplorerUserTest, public testing::WithParamInterface<StoredSizeCase>
{
};

TEST_P(EditorOnScreenTest, ARestoredEditorOpensWhollyOnTheScreen)
{
    const QSize stored = GetParam().stored;
    CProfile::WriteInt(QStringLiteral("SAMPLE"), QStringLiteral("maximized"), 0);
    CProfile::WriteInt(QStringLiteral("SAMPLE"), QStringLiteral("width"), stored.width());
    CProfile::WriteInt(QStringLiteral("SAMPLE"), QStringLiteral("height"), stored.height());
    const uint8_t a = AddSource(QStringLiteral("A"));
    StoreSample(a, QStringLiteral("Sand"));
    ClickNode(a, KindSample);
    CEditItemFrame* editor = OpenByDoubleClick(QStringLiteral("Sand"));
    ASSERT_NE(editor, nullptr);
    Settle();
    const QRect area = editor->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(editor->frameGeometry())) << editor->frameGeometry().width() << "x"
                                                        << editor->frameGeometry().height();
    const QSize frame = editor->frameGeometry().size() - editor->size();
    EXPECT_EQ(editor->size(), stored.boundedTo(area.size() - frame));
}

INSTANTIATE_TEST_SUITE_P(
    StoredSizes, EditorOnScreenTest,
    testing::Values(StoredSizeCase{ "LargerThanTheScreen", QSize(1400, 900) },
                    StoredSizeCase{ "WiderThanTheScreen", QSize(1400, 500) },
                    StoredSizeCase{ "ThatFits", QSize(600, 500) }),
    [](const testing::TestParamInfo<StoredSizeCase>& info) { return std::string(info.param.name); });

} // namespace
