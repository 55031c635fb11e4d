#include "editors/dialogs/CEditGrossMassDlg.h"
#include "editors/dialogs/CEditItemContentDlg.h"
#include "editors/dialogs/CEditMassRetDlg.h"
#include "editors/dialogs/CEditOtherPercDlg.h"
#include "editors/dialogs/CEditOtherSpecDlg.h"
#include "editors/dialogs/CEditPresievedSieveDlg.h"
#include "platform/ui/CDialogRunner.h"
#include "platform/ui/CQtPrompter.h"
#include "res/StringTable.h"
#include "tests/shell/DialogUser.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TextFits.h"

#include <QLabel>
#include <QMessageBox>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

namespace {

using namespace kivtest;

// "No program on this desktop shows help pages.", naming the page's file.
constexpr unsigned kNoHelpProgram = 35904;
// "Cannot open the file", "Cannot save the file" and "The file ... holds a
// ...", each naming a file.
constexpr unsigned kCannotOpenFile = 61300;
constexpr unsigned kCannotSaveFile = 61301;
constexpr unsigned kOtherKind = 61504;

// What the user sees of each dialog run while it lives: the texts it cuts,
// and for a message box the width of its text's label.
class ShownDialogs
{
public:
    ShownDialogs()
        : m_previous(CDialogRunner::SetHandler([this](QDialog& dialog) {
              ShowActive(&dialog);
              cut << CutTexts(dialog);
              if (auto* text = dialog.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                  labelWidth = text->width();
                  lines = ShownLines(*text);
              }
              dialog.reject();
              return int(QDialog::Rejected);
          }))
    {
    }
    ~ShownDialogs() { CDialogRunner::SetHandler(m_previous); }

    QStringList cut;
    int labelWidth = 0;
    QStringList lines; // of a message box's text, as it shows them

private:
    CDialogRunner::Handler m_previous;
};

using DialogMaker = std::function<std::unique_ptr<QDialog>()>;

class DialogWidthTest : public testing::TestWithParam<double>
{
protected:
    // Each dialog run as the program runs it cuts none of its texts.
    template <size_t N>
    static void ExpectWhole(const DialogMaker (&dialogs)[N])
    {
        for (const DialogMaker& make : dialogs) {
            std::unique_ptr<QDialog> dialog = make();
            ShownDialogs shown;
            CDialogRunner::Run(*dialog);
            EXPECT_EQ(shown.cut, QStringList()) << dialog->windowTitle().toStdString();
        }
    }

    ScaledFont m_scaled{ GetParam() };
};

TEST_P(DialogWidthTest, TheMassDialogsShowTheirTitlesWhole)
{
    ScriptedPrompter prompter;
    const DialogMaker dialogs[] = {
        [&] { return std::make_unique<CEditGrossMassDlg>(prompter); },
        [&] { return std::make_unique<CEditMassRetDlg>(prompter); },
    };
    ExpectWhole(dialogs);
}

// Every value dialog, as the editors open it with values in its fields.
TEST_P(DialogWidthTest, TheValueDialogsShowTheirTextsWhole)
{
    ScriptedPrompter prompter;
    const DialogMaker dialogs[] = {
        [&] {
            auto dialog = std::make_unique<CEditItemContentDlg>(prompter);
            dialog->SetMasses(nullptr, 200.0, 800.0);
            return dialog;
        },
        [&] {
            auto dialog = std::make_unique<CEditOtherPercDlg>(prompter);
            dialog->m_fPercent = 4.5f;
            return dialog;
        },
        [&] {
            auto dialog = std::make_unique<CEditPresievedSieveDlg>(prompter);
            dialog->m_fTotal = 88.0f;
            dialog->m_fPassing = 76.0f;
            dialog->m_fRetained = 12.0f;
            return dialog;
        },
        [&] {
            auto dialog = std::make_unique<CEditOtherSpecDlg>(prompter);
            dialog->m_nLimitType = 0;
            dialog->m_nBasis = 1;
            dialog->m_fMin = 4.0f;
            dialog->m_fMax = 8.0f;
            return dialog;
        },
    };
    ExpectWhole(dialogs);
}

// A question captioned with an item's name, and a notice naming a file.
TEST_P(DialogWidthTest, MessageBoxesShowTheirCaptionAndPathsWhole)
{
    CQtPrompter prompter;
    {
        ShownDialogs shown;
        prompter.MessageBox(QStringLiteral("Save changes before closing?"), CPrompter::YesNoCancel,
                            CPrompter::Question, QStringLiteral("River sand 0/4 washed [Local]"));
        EXPECT_EQ(shown.cut, QStringList());
    }
    // The box of help without a program to show it.
    const QString path =
        QStringLiteral("/usr/local/share/kiv/help/editing_samples_and_their_fluids.html");
    ShownDialogs shown;
    prompter.MessageBox(CStringTable::Format(kNoHelpProgram, { path }), CPrompter::OK, CPrompter::Information,
                        QString());
    EXPECT_EQ(shown.cut, QStringList());
    EXPECT_GE(shown.labelWidth, QFontMetrics(QApplication::font()).horizontalAdvance(path + u';'))
        << "the path breaks over two lines";
    EXPECT_TRUE(std::any_of(shown.lines.begin(), shown.lines.end(),
                            [&](const QString& line) { return line.contains(path); }))
        << "the path breaks: " << shown.lines.join(u'|').toStdString();
}

// Each notice that names a file shows the path whole, on a line of its own.
TEST_P(DialogWidthTest, NoticesNamingAFileShowItsPathOnALineOfItsOwn)
{
    const QString path =
        QStringLiteral("/home/lab/Documents/Grading archive/Pit gravel 0-32 washed.orx");
    const QString texts[] = {
        CStringTable::Format(kCannotOpenFile, { path }),
        CStringTable::Format(kCannotSaveFile, { path }),
        CStringTable::Format(kOtherKind, { path, QStringLiteral("fluid"), QStringLiteral("sample") }),
    };
    CQtPrompter prompter;
    for (const QString& text : texts) {
        ShownDialogs shown;
        prompter.MessageBox(text, CPrompter::OK, CPrompter::Error, QString());
        EXPECT_EQ(shown.cut, QStringList()) << text.toStdString();
        EXPECT_TRUE(std::any_of(shown.lines.begin(), shown.lines.end(),
                                [&](const QString& line) { return line.trimmed() == path; }))
            << "shown as " << shown.lines.join(u'|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, DialogWidthTest, testing::Values(1.0, 1.5),
                         [](const testing::TestParamInfo<double>& info) {
                             return info.param == 1.0 ? "DefaultFont" : "LargerFont";
                         });

} // namespace
