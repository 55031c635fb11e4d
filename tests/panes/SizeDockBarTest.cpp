#include "panes/CSizeDockBar.h"

#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A pane's content that tells how often it was asked for its size hint.
class CountingContent : public QWidget
{
public:
    QSize sizeHint() const override
    {
        ++asked;
        return { 320, 180 };
    }
    mutable int asked = 0;
};

// The room a docked pane needs: its content's size hint below the title
// bar the dock lays out, the content asked once for it.
TEST(SizeDockBarTest, ThePaneNeedsItsContentBelowItsTitleBarAskingTheContentOnce)
{
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    auto* pane = new CSizeDockBar(QStringLiteral("Grading"), 59425, &window);
    auto* content = new CountingContent;
    pane->setWidget(content);
    window.addDockWidget(Qt::BottomDockWidgetArea, pane);
    window.resize(900, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QSize needed = pane->NeededSize();
    const int titleBar = pane->height() - content->height();
    EXPECT_GT(titleBar, 0);
    EXPECT_EQ(needed.height(), 180 + titleBar);
    EXPECT_EQ(needed.width(), 320);

    const int before = content->asked;
    EXPECT_EQ(pane->NeededSize(), needed);
    EXPECT_EQ(content->asked - before, 1);
}

} // namespace
