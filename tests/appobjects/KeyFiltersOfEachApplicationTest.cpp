#include "platform/ui/CHelpKey.h"
#include "platform/ui/CHelpViewer.h"
#include "platform/ui/CMenuKeys.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The widget shown and given the focus, in the active window.
void Focus(QWidget* window, QWidget* widget)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    widget->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([widget] { return widget->hasFocus(); }));
}

// F10 in a main window reaches its menu bar; F1 in a dialog opens help.
void KeysReachTheirFilters()
{
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"));
    auto* field = new QLineEdit(&window);
    window.setCentralWidget(field);
    Focus(&window, field);
    QTest::keyClick(field, Qt::Key_F10);
    EXPECT_EQ(window.menuBar()->activeAction(), file->menuAction()) << "F10 did nothing";
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    window.close();

    QList<QUrl> opened;
    const CHelpViewer::Opener previous = CHelpViewer::SetOpener([&](const QUrl& url) { opened << url; });
    QDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    Focus(&dialog, edit);
    QTest::keyClick(edit, Qt::Key_F1);
    CHelpViewer::SetOpener(previous);
    EXPECT_EQ(opened.size(), 1) << "F1 opened no help";
}

// A process that makes a second application object after the first has
// gone (as a test program may) gets the key filters again, in the second.
TEST(KeyFiltersOfEachApplication, WorkInASecondApplicationObject)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first application" : "second application");
        int argc = 1;
        char name[] = "kivappobjects_tests";
        char* argv[] = { name, nullptr };
        QApplication app(argc, argv);
        CMenuKeys::Install();
        CHelpKey::Install();
        KeysReachTheirFilters();
    }
}

} // namespace
