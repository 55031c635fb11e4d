#include "shell/ExplorerCommands.h"
#include "tests/shell/ExplorerUser.h"

#include <QDir>
#include <QListView>

namespace {

using kivtest::ExplorerUserTest;

struct ModeCase
{
    const char* name;
    int command;
    QListView::ViewMode mode;
    QListView::Flow flow;
};

class ExplorerViewModesTest : public ExplorerUserTest, public testing::WithParamInterface<ModeCase>
{
};

// Every mode shows whole names: the small image beside the label, the
// large one above it, in the mode's grid.
TEST_P(ExplorerViewModesTest, ShowsWholeNames)
{
    const uint8_t a = AddSource(QStringLiteral("A"));
    const QStringList names = { QStringLiteral("101"), QStringLiteral("Crushed stone 20 mm, washed"),
                                QStringLiteral("River sand from the north pit"), QStringLiteral("Z") };
    for (const QString& name : names)
        StoreSample(a, name);
    ClickNode(a, KindSample);
    ASSERT_TRUE(Pick(GetParam().command));
    auto* view = list->findChild<QListView*>(QStringLiteral("iconView"));
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(view->viewMode(), GetParam().mode);
    EXPECT_EQ(view->flow(), GetParam().flow);
    const QSize cell = view->gridSize();
    const QFontMetrics metrics(view->font());
    const int image = view->iconSize().width();
    for (const QString& name : names) {
        const QModelIndex index = list->Model().index(RowOf(name), 0);
        const QRect rect = view->visualRect(index);
        EXPECT_LE(rect.width(), cell.width()) << name.toStdString();
        EXPECT_LE(rect.height(), cell.height()) << name.toStdString();
        if (GetParam().mode == QListView::ListMode) {
            EXPECT_GE(rect.width(), image + metrics.horizontalAdvance(name)) << name.toStdString();
            EXPECT_GE(rect.height(), metrics.height());
        } else {
            // Below the image: as many lines as the name needs at that width.
            const int lines = (rect.height() - image) / metrics.lineSpacing();
            EXPECT_GE(lines, 1) << name.toStdString();
            EXPECT_GE(lines * rect.width(), metrics.horizontalAdvance(name)) << name.toStdString();
        }
    }
    // No two cells overlap.
    for (int i = 0; i < names.size(); ++i)
        for (int j = i + 1; j < names.size(); ++j)
            EXPECT_FALSE(view->visualRect(list->Model().index(i, 0))
                             .intersects(view->visualRect(list->Model().index(j, 0))));
    frame->grab().save(QDir::temp().filePath(QStringLiteral("kiv-explorer-%1.png").arg(GetParam().name)));
}

INSTANTIATE_TEST_SUITE_P(Modes, ExplorerViewModesTest,
                         testing::Values(ModeCase{ "large", ID_VIEW_LARGEICON, QListView::IconMode, QListView::LeftToRight },
                                         ModeCase{ "small", ID_VIEW_SMALLICON, QListView::ListMode, QListView::LeftToRight },
                                         ModeCase{ "list", ID_VIEW_LIST, QListView::ListMode, QListView::TopToBottom }),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
