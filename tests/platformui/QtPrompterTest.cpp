#include "platform/ui/CQtPrompter.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Acts on the next modal dialog as soon as it is up; the dialog's own
// event loop runs the polling timer. A dialog the action leaves open is
// rejected, so a failed check cannot hang the test.
void WhenModal(std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        const QPointer<QDialog> dialog = qobject_cast<QDialog*>(modal);
        act(modal);
        if (dialog && dialog->isVisible()) {
            ADD_FAILURE() << "dialog left open";
            dialog->reject();
        }
    });
    timer->start();
}

QProgressDialog* ProgressDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("kivProgressDialog"))
            return qobject_cast<QProgressDialog*>(widget);
    }
    return nullptr;
}

Qt::CursorShape OverrideShape()
{
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BitmapCursor;
}

struct ClickCase
{
    CPrompter::Buttons buttons;
    int buttonCount;
    QMessageBox::StandardButton click; // NoButton: press Escape instead
    int answer;
};

void PrintTo(const ClickCase& c, std::ostream* os)
{
    *os << "buttons " << c.buttons << " click " << c.click;
}

class MessageBoxAnswerTest : public testing::TestWithParam<ClickCase> {};

TEST_P(MessageBoxAnswerTest, ButtonGivesItsAnswer)
{
    const ClickCase& c = GetParam();
    CQtPrompter prompter;
    int buttonsSeen = -1;
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        buttonsSeen = int(box->buttons().size());
        if (c.click == QMessageBox::NoButton) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        QAbstractButton* button = box->button(c.click);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    });
    EXPECT_EQ(CPrompter::Get().MessageBox(QStringLiteral("Go on?"), c.buttons), c.answer);
    EXPECT_EQ(buttonsSeen, c.buttonCount);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxAnswerTest,
    testing::Values(ClickCase{ CPrompter::OK, 1, QMessageBox::Ok, CPrompter::IDOK },
                    ClickCase{ CPrompter::OK, 1, QMessageBox::NoButton, CPrompter::IDOK },
                    ClickCase{ CPrompter::OKCancel, 2, QMessageBox::Ok, CPrompter::IDOK },
                    ClickCase{ CPrompter::OKCancel, 2, QMessageBox::Cancel, CPrompter::IDCANCEL },
                    ClickCase{ CPrompter::OKCancel, 2, QMessageBox::NoButton, CPrompter::IDCANCEL },
                    ClickCase{ CPrompter::YesNo, 2, QMessageBox::Yes, CPrompter::IDYES },
                    ClickCase{ CPrompter::YesNo, 2, QMessageBox::No, CPrompter::IDNO },
                    ClickCase{ CPrompter::YesNo, 2, QMessageBox::NoButton, CPrompter::IDNO },
                    ClickCase{ CPrompter::YesNoCancel, 3, QMessageBox::Yes, CPrompter::IDYES },
                    ClickCase{ CPrompter::YesNoCancel, 3, QMessageBox::No, CPrompter::IDNO },
                    ClickCase{ CPrompter::YesNoCancel, 3, QMessageBox::Cancel, CPrompter::IDCANCEL },
                    ClickCase{ CPrompter::YesNoCancel, 3, QMessageBox::NoButton,
                               CPrompter::IDCANCEL }));

TEST(QtPrompterTest, MessageBoxShowsTextCaptionAndIcon)
{
    CQtPrompter prompter;
    struct Seen { QString name, title, text; QMessageBox::Icon icon; Qt::TextFormat format; };
    const auto show = [&](const QString& caption, CPrompter::Icon icon) {
        Seen seen{};
        WhenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            seen = { box->objectName(), box->windowTitle(), box->text(), box->icon(),
                     box->textFormat() };
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
        EXPECT_EQ(prompter.MessageBox(QStringLiteral("Delete <Sand 0/4>?"), CPrompter::YesNo,
                                      icon, caption),
                  CPrompter::IDYES);
        return seen;
    };
    const Seen plain = show(QString(), CPrompter::Question);
    EXPECT_EQ(plain.name, QStringLiteral("kivMessageBox"));
    EXPECT_EQ(plain.title, QStringLiteral("KIV"));
    EXPECT_EQ(plain.text, QStringLiteral("Delete <Sand 0/4>?"));
    EXPECT_EQ(plain.icon, QMessageBox::Question);
    EXPECT_EQ(plain.format, Qt::PlainText);
    const Seen captioned = show(QStringLiteral("Backup"), CPrompter::Error);
    EXPECT_EQ(captioned.title, QStringLiteral("Backup"));
    EXPECT_EQ(captioned.icon, QMessageBox::Critical);
}

TEST(QtPrompterTest, InstallsItselfForItsLifetime)
{
    {
        CQtPrompter prompter;
        EXPECT_EQ(&CPrompter::Get(), &prompter);
    }
    // The quiet one is back: it refuses without showing anything.
    EXPECT_EQ(CPrompter::Get().MessageBox(QStringLiteral("?"), CPrompter::YesNo), CPrompter::IDNO);
}

TEST(QtPrompterTest, WaitCursorNests)
{
    CQtPrompter prompter;
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    prompter.BeginWaitCursor();
    prompter.BeginWaitCursor();
    EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
    prompter.EndWaitCursor();
    EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
    prompter.EndWaitCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // An end without a begin leaves another owner's cursor alone.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    prompter.EndWaitCursor();
    EXPECT_EQ(OverrideShape(), Qt::CrossCursor);
    QApplication::restoreOverrideCursor();

    // Waits still open when the prompter goes are ended with it.
    {
        CQtPrompter other;
        other.BeginWaitCursor();
        other.BeginWaitCursor();
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtPrompterTest, QuestionsDuringAWaitShowTheNormalCursor)
{
    CQtPrompter prompter;
    CWaitCursor wait;
    Qt::CursorShape during = Qt::BitmapCursor;
    WhenModal([&](QWidget* modal) {
        during = OverrideShape();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    prompter.MessageBox(QStringLiteral("Stop?"), CPrompter::YesNo, CPrompter::Question, {});
    EXPECT_EQ(during, Qt::ArrowCursor);
    EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
}

TEST(QtPrompterTest, StatusTextGoesToTheInstalledHandler)
{
    CQtPrompter prompter;
    prompter.SetStatusText(QStringLiteral("before any handler"));
    QStringList splash, statusBar;
    prompter.SetStatusHandler([&](const QString& text) { splash << text; });
    prompter.SetStatusText(QStringLiteral("Connecting..."));
    prompter.SetStatusHandler([&](const QString& text) { statusBar << text; });
    prompter.SetStatusText(QStringLiteral("Ready"));
    prompter.SetStatusText(QString());
    EXPECT_EQ(splash, QStringList({ QStringLiteral("Connecting...") }));
    EXPECT_EQ(statusBar, QStringList({ QStringLiteral("Ready"), QString() }));
    prompter.SetStatusHandler({});
    prompter.SetStatusText(QStringLiteral("dropped"));
    EXPECT_EQ(statusBar.size(), 2);
}

TEST(QtPrompterTest, FileDialogsReturnTheChoiceOrNothing)
{
    CQtPrompter prompter;
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("sand.smp"));
    QFile(existing).open(QIODevice::WriteOnly);
    const QString filter = QStringLiteral("Samples (*.smp);;All files (*)");

    QString name, title;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        name = dialog->objectName();
        title = dialog->windowTitle();
        dialog->selectFile(existing);
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(prompter.GetOpenFileName(QStringLiteral("Open sample"), dir.path(), filter), existing);
    EXPECT_EQ(name, QStringLiteral("kivOpenFileDialog"));
    EXPECT_EQ(title, QStringLiteral("Open sample"));

    WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(prompter.GetOpenFileName(QStringLiteral("Open sample"), dir.path(), filter), QString());

    // The user types a name into the dialog and confirms it.
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        name = dialog->objectName();
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, QStringLiteral("gravel.smp"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(prompter.GetSaveFileName(QStringLiteral("Save sample"), dir.path(), filter),
              dir.filePath(QStringLiteral("gravel.smp")));
    EXPECT_EQ(name, QStringLiteral("kivSaveFileDialog"));

    // A path with a name offers that name.
    QString offered;
    WhenModal([&](QWidget* modal) {
        auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([edit] { return !edit->text().isEmpty(); }, 2000));
        offered = edit->text();
        qobject_cast<QDialog*>(modal)->reject();
    });
    EXPECT_EQ(prompter.GetSaveFileName(QStringLiteral("Save sample"), existing, filter), QString());
    EXPECT_EQ(offered, QStringLiteral("sand.smp"));
}

// The password question shows its text, hides what is typed, and gives the
// typed password on OK; Cancel leaves the caller's value as it was.
TEST(QtPrompterTest, PasswordQuestionHidesTheTypedTextAndGivesItOnOk)
{
    CQtPrompter prompter;
    QString name, label;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    WhenModal([&](QWidget* modal) {
        name = modal->objectName();
        auto* edit = modal->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        echo = edit->echoMode();
        for (QLabel* text : modal->findChildren<QLabel*>())
            label += text->text();
        QTest::keyClicks(edit, QStringLiteral("s3cret"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QString password = QStringLiteral("old");
    EXPECT_TRUE(prompter.GetPassword(QStringLiteral("Enter the password of \"Lab\":"), &password));
    EXPECT_EQ(password, QStringLiteral("s3cret"));
    EXPECT_EQ(name, QStringLiteral("kivPasswordDialog"));
    EXPECT_EQ(echo, QLineEdit::Password);
    EXPECT_EQ(label, QStringLiteral("Enter the password of \"Lab\":"));

    WhenModal([](QWidget* modal) {
        QTest::keyClicks(modal->findChild<QLineEdit*>(), QStringLiteral("typed"));
        qobject_cast<QDialog*>(modal)->reject();
    });
    password = QStringLiteral("old");
    EXPECT_FALSE(prompter.GetPassword(QStringLiteral("Enter the password:"), &password));
    EXPECT_EQ(password, QStringLiteral("old"));
}

// The dialog itself adds the default suffix, so its question before
// replacing a file covers the name that will be written: "lab" typed over
// an existing lab.bak asks first, and No leaves the file alone.
TEST(QtPrompterTest, SaveDialogAsksBeforeReplacingTheFileOfItsDefaultSuffix)
{
    CQtPrompter prompter;
    QTemporaryDir dir;
    QFile existing(dir.filePath(QStringLiteral("lab.bak")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    QString question;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        // The question comes up inside the dialog's accept.
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, &question] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            timer->stop();
            timer->deleteLater();
            question = box->text();
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        timer->start();
        QTest::keyClicks(edit, QStringLiteral("lab"));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible()); // No keeps the dialog open
        dialog->reject();
    });
    EXPECT_EQ(prompter.GetSaveFileName(QStringLiteral("Backup"), dir.path(),
                                       QStringLiteral("Backup Files (*.bak)"), QStringLiteral("bak")),
              QString());
    EXPECT_TRUE(question.contains(QLatin1String("lab.bak"))) << question.toStdString();

    // A new name gets the suffix without a question.
    WhenModal([&](QWidget* modal) {
        auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, QStringLiteral("pit"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(prompter.GetSaveFileName(QStringLiteral("Backup"), dir.path(),
                                       QStringLiteral("Backup Files (*.bak)"), QStringLiteral("bak")),
              dir.filePath(QStringLiteral("pit.bak")));
}

TEST(QtPrompterTest, ProgressAppearsForLongRunsAndCanBeCancelled)
{
    CQtPrompter prompter;
    prompter.SetStatusText(QStringLiteral("Backing up..."));
    EXPECT_TRUE(prompter.SetProgress(0, 10));
    QProgressDialog* dialog = ProgressDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->labelText(), QStringLiteral("Backing up..."));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("KIV"));
    EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->isVisible(); }, 5000));

    EXPECT_TRUE(prompter.SetProgress(3, 10));
    EXPECT_EQ(dialog->value(), 3);
    prompter.SetStatusText(QStringLiteral("Table SAMPLE"));
    EXPECT_EQ(dialog->labelText(), QStringLiteral("Table SAMPLE"));

    auto* cancel = dialog->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(prompter.SetProgress(4, 10));
    EXPECT_FALSE(prompter.SetProgress(5, 10));
    EXPECT_FALSE(dialog->isVisible());

    // A maximum of 0 ends the run; the next one starts afresh.
    EXPECT_TRUE(prompter.SetProgress(0, 0));
    EXPECT_EQ(ProgressDialog(), nullptr);
    EXPECT_TRUE(prompter.SetProgress(0, 5));
    EXPECT_TRUE(prompter.SetProgress(5, 5));
    ASSERT_NE(ProgressDialog(), nullptr);
    EXPECT_EQ(ProgressDialog()->value(), 5);
    prompter.SetProgress(0, 0);
    EXPECT_EQ(ProgressDialog(), nullptr);
}

} // namespace
