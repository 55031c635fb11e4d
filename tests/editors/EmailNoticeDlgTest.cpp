#include "editors/CEmailNoticeDlg.h"
#include "tests/support/TestShots.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void Press(CEmailNoticeDlg& dlg, QDialogButtonBox::StandardButton which)
{
    auto* buttons = dlg.findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(which), Qt::LeftButton);
}

TEST(EmailNoticeDlgTest, ShowsTheNoticeWithTheBoxClear)
{
    CEmailNoticeDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Kiv documents via e-mail"));
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("attachmentText"))->text(),
              QStringLiteral("Kiv will convert this item to a file and add it as an e-mail attachment."));
    // No download place is configured in this build: no parenthesis.
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("receiverText"))->text(),
              QStringLiteral("To view this document the person receiving the email will "
                             "require a copy of Kiv"));
    auto* box = dlg.findChild<QCheckBox*>(QStringLiteral("dontWarn"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("&I understand.  Do not warn me about this again."));
    EXPECT_FALSE(box->isChecked());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    SaveShot(dlg, QStringLiteral("CEmailNoticeDlg"));
}

TEST(EmailNoticeDlgTest, OkTakesTheBoxCancelLeavesIt)
{
    {
        CEmailNoticeDlg dlg;
        dlg.show();
        dlg.findChild<QCheckBox*>(QStringLiteral("dontWarn"))->setChecked(true);
        Press(dlg, QDialogButtonBox::Ok);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_TRUE(dlg.m_bDontWarn);
    }
    {
        CEmailNoticeDlg dlg;
        dlg.show();
        Press(dlg, QDialogButtonBox::Ok);
        EXPECT_FALSE(dlg.m_bDontWarn);
    }
    {
        CEmailNoticeDlg dlg;
        dlg.show();
        dlg.findChild<QCheckBox*>(QStringLiteral("dontWarn"))->setChecked(true);
        Press(dlg, QDialogButtonBox::Cancel);
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_FALSE(dlg.m_bDontWarn);
    }
}

} // namespace
