#include "platform/ui/CContextHelp.h"
#include "platform/ui/CHelpKey.h"
#include "platform/ui/CHelpViewer.h"
#include "res/CHelpMap.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString PageText(const QString& page)
{
    QFile file(CHelpViewer::HelpFolder() + QLatin1Char('/') + page);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(HelpMap, EveryTopicNamesAnExistingPageAndAnchor)
{
    ASSERT_FALSE(PageText(CHelpMap::IndexPage()).isEmpty());
    for (const CHelpMap::Entry& entry : CHelpMap::Entries()) {
        const QString topic = QString::fromUtf8(entry.topic);
        const QString text = PageText(topic.section(QLatin1Char('#'), 0, 0));
        ASSERT_FALSE(text.isEmpty()) << topic.toStdString();
        const QString anchor = topic.section(QLatin1Char('#'), 1);
        if (!anchor.isEmpty()) {
            EXPECT_TRUE(text.contains(QStringLiteral("id=\"%1\"").arg(anchor))) << topic.toStdString();
        }
    }
}

TEST(HelpMap, LinksBetweenPagesReachTheirAnchors)
{
    const QRegularExpression link(QStringLiteral("href=\"([a-z]+\\.html)(#([a-z-]+))?\""));
    const QString pages[] = { QStringLiteral("index.html"), QStringLiteral("explorer.html"),
                              QStringLiteral("dialogs.html"), QStringLiteral("lists.html") };
    for (const QString& page : pages) {
        for (const auto& match : link.globalMatch(PageText(page))) {
            const QString target = PageText(match.captured(1));
            ASSERT_FALSE(target.isEmpty()) << match.captured(0).toStdString();
            if (match.hasCaptured(3)) {
                EXPECT_TRUE(target.contains(QStringLiteral("id=\"%1\"").arg(match.captured(3))))
                    << match.captured(0).toStdString();
            }
        }
    }
}

class HelpViewer : public testing::Test
{
protected:
    QList<QUrl> opened;
    CHelpViewer::Opener previous = CHelpViewer::SetOpener([this](const QUrl& url) { opened << url; });
    void TearDown() override { CHelpViewer::SetOpener(previous); }
};

TEST_F(HelpViewer, ContextOpensItsPageFinderAndUnknownIdsTheIndex)
{
    CHelpViewer::WinHelp(0x20080, CHelpViewer::HELP_CONTEXT);
    CHelpViewer::WinHelp(0x12345678, CHelpViewer::HELP_CONTEXT);
    CHelpViewer::WinHelp(0, CHelpViewer::HELP_FINDER);
    CHelpViewer::WinHelp(0x20080, 2); // another command: nothing
    ASSERT_EQ(opened.size(), 3);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(opened[0].fileName(), "explorer.html");
    EXPECT_FALSE(opened[0].hasFragment());
    EXPECT_EQ(opened[1].fileName(), "index.html");
    EXPECT_EQ(opened[2].fileName(), "index.html");
}

TEST_F(HelpViewer, ClickInContextHelpOpensTheNearestContext)
{
    QWidget window;
    CContextHelp::SetHelpId(&window, 0x20080);
    auto* label = new QLabel(QStringLiteral("pane"), &window);
    window.show();
    CContextHelp::Enter();
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_FALSE(CContextHelp::IsActive());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].fileName(), "explorer.html");
    EXPECT_EQ(CContextHelp::HelpIdOf(label), 0x20080u);
}

TEST_F(HelpViewer, F1InADialogOpensTheDialogsTopic)
{
    CHelpKey::Install();
    QDialog dialog;
    CContextHelp::SetHelpId(&dialog, 0x2009A);
    auto* edit = new QLineEdit(&dialog);
    dialog.show();
    QTest::keyClick(edit, Qt::Key_F1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].fileName(), "dialogs.html");
    EXPECT_EQ(opened[0].fragment(), "sieve");
    // Shift+F1 and other windows are not this key's.
    QTest::keyClick(edit, Qt::Key_F1, Qt::ShiftModifier);
    QWidget plain;
    auto* other = new QLineEdit(&plain);
    plain.show();
    QTest::keyClick(other, Qt::Key_F1);
    EXPECT_EQ(opened.size(), 1);
}

} // namespace
