#include "editors/dialogs/CEditGrossMassDlg.h"
#include "editors/dialogs/CEditItemContentDlg.h"
#include "editors/dialogs/CEditMassRetDlg.h"
#include "editors/dialogs/CEditOtherPercDlg.h"
#include "editors/dialogs/CEditOtherSpecDlg.h"
#include "editors/dialogs/CEditPresievedSieveDlg.h"
#include "editors/dialogs/CEditSieveSpecDlg.h"
#include "tests/shell/DialogUser.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/ScriptedPrompter.h"

#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace kivtest;

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QString kEnterNumber = QStringLiteral("Please enter a number.");
const QString kEnterPercent = QStringLiteral("Please enter a number between 0 and 100.");

// How the user confirms what was typed: leaving the field with Tab (and
// then pressing OK), or Enter without leaving it.
enum class Leave { Tab, Enter };

void Confirm(QLineEdit* edit, Leave leave)
{
    QTest::keyClick(edit, leave == Leave::Tab ? Qt::Key_Tab : Qt::Key_Return);
    if (leave == Leave::Tab) {
        EXPECT_FALSE(edit->hasFocus());
    }
}

void PressOk(QWidget* dialog)
{
    Click(Control<QPushButton>(dialog, "okButton"));
}

struct FluidContentCase
{
    const char* name;
    int way;           // 0 net mass, 1 remaining mass
    const char* typed;
    Leave leave;
    const char* netShown;       // after leaving (Tab only)
    const char* remainingShown;
    double net;                 // after OK
    double remaining;
};

class FluidContentTest : public testing::TestWithParam<FluidContentCase>
{
};

// A total of 50 (net 20, remaining 30): a field left is clamped to 0..50 and
// the other follows; at OK the field of the chosen way decides, left or not.
TEST_P(FluidContentTest, TheChosenFieldDecides)
{
    const FluidContentCase c = GetParam();
    LocaleScope locale{ kEnglish };
    ScriptedPrompter prompter;
    CEditItemContentDlg dialog(prompter);
    dialog.SetMasses(nullptr, 20.0, 30.0);
    EXPECT_EQ(dialog.m_dTotalMass, 50.0);
    ShowActive(&dialog);
    auto* net = Control<QLineEdit>(&dialog, "netMassEdit");
    auto* remaining = Control<QLineEdit>(&dialog, "remainingMassEdit");
    EXPECT_EQ(net->text(), QStringLiteral("20"));
    EXPECT_EQ(remaining->text(), QStringLiteral("30"));
    EXPECT_TRUE(net->isEnabled());
    EXPECT_FALSE(remaining->isEnabled());
    if (c.way == 1) {
        Click(Control<QRadioButton>(&dialog, "remainingMassRadio"));
        EXPECT_FALSE(net->isEnabled());
        EXPECT_TRUE(remaining->isEnabled());
    }
    QLineEdit* typed = c.way == 1 ? remaining : net;
    Type(typed, QString::fromLatin1(c.typed));
    Confirm(typed, c.leave);
    if (c.leave == Leave::Tab) {
        EXPECT_EQ(net->text(), QString::fromLatin1(c.netShown));
        EXPECT_EQ(remaining->text(), QString::fromLatin1(c.remainingShown));
        PressOk(&dialog);
    }
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_dNetMass, c.net);
    EXPECT_EQ(dialog.m_dRemainingMass, c.remaining);
    EXPECT_EQ(dialog.m_nRecordAs, c.way);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FluidContentTest,
    testing::Values(FluidContentCase{ "NetAboveTotal", 0, "60", Leave::Tab, "50", "0", 50.0, 0.0 },
                    FluidContentCase{ "NetBelowZero", 0, "-3", Leave::Tab, "0", "50", 0.0, 50.0 },
                    FluidContentCase{ "NetWithEnter", 0, "12.5", Leave::Enter, "", "", 12.5, 37.5 },
                    FluidContentCase{ "RemainingBelowZero", 1, "-5", Leave::Tab, "50", "0", 50.0, 0.0 },
                    FluidContentCase{ "RemainingAboveTotal", 1, "75", Leave::Tab, "0", "50", 0.0, 50.0 },
                    FluidContentCase{ "RemainingWithEnter", 1, "20", Leave::Enter, "", "", 30.0, 20.0 }),
    [](const testing::TestParamInfo<FluidContentCase>& info) { return std::string(info.param.name); });

struct SieveDataCase
{
    const char* name;
    int mode;          // 0 % retained, 1 % passing
    const char* typed;
    Leave leave;
    const char* passingShown; // after leaving (Tab only)
    const char* retainedShown;
    float passing;            // after OK
    float retained;
};

class SieveDataTest : public testing::TestWithParam<SieveDataCase>
{
};

// A total of 80 (passing 60, retained 20): passing is held to the total and
// the other follows; at OK the field of the chosen way decides.
TEST_P(SieveDataTest, TheChosenFieldDecides)
{
    const SieveDataCase c = GetParam();
    LocaleScope locale{ kEnglish };
    ScriptedPrompter prompter;
    CEditPresievedSieveDlg dialog(prompter);
    dialog.m_fTotal = 80.0f;
    dialog.m_fPassing = 60.0f;
    dialog.m_fRetained = 20.0f;
    ShowActive(&dialog);
    auto* passing = Control<QLineEdit>(&dialog, "passingEdit");
    auto* retained = Control<QLineEdit>(&dialog, "retainedEdit");
    EXPECT_TRUE(retained->isEnabled());
    EXPECT_FALSE(passing->isEnabled());
    if (c.mode == 1) {
        Click(Control<QRadioButton>(&dialog, "passingRadio"));
        EXPECT_TRUE(passing->isEnabled());
        EXPECT_FALSE(retained->isEnabled());
    }
    QLineEdit* typed = c.mode == 1 ? passing : retained;
    Type(typed, QString::fromLatin1(c.typed));
    Confirm(typed, c.leave);
    if (c.leave == Leave::Tab) {
        EXPECT_EQ(passing->text(), QString::fromLatin1(c.passingShown));
        EXPECT_EQ(retained->text(), QString::fromLatin1(c.retainedShown));
        PressOk(&dialog);
    }
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_fPassing, c.passing);
    EXPECT_EQ(dialog.m_fRetained, c.retained);
    EXPECT_EQ(dialog.m_nEntryMode, c.mode);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SieveDataTest,
    testing::Values(SieveDataCase{ "PassingAboveTotal", 1, "90", Leave::Tab, "80", "0", 80.0f, 0.0f },
                    SieveDataCase{ "Passing", 1, "12.5", Leave::Tab, "12.5", "67.5", 12.5f, 67.5f },
                    SieveDataCase{ "PassingWithEnter", 1, "90", Leave::Enter, "", "", 80.0f, 0.0f },
                    SieveDataCase{ "Retained", 0, "30", Leave::Tab, "50", "30", 50.0f, 30.0f },
                    SieveDataCase{ "RetainedWithEnter", 0, "30", Leave::Enter, "", "", 50.0f, 30.0f }),
    [](const testing::TestParamInfo<SieveDataCase>& info) { return std::string(info.param.name); });

class RetainedAboveTotalTest : public testing::TestWithParam<Leave>
{
};

// A retained value above the total (95 where the sieve above passes 85) is
// refused at OK with the focus on the retained field, where the user typed
// it, whether or not the field was left; the dialog stays open.
TEST_P(RetainedAboveTotalTest, IsRefusedInTheTypedField)
{
    LocaleScope locale{ kEnglish };
    ScriptedPrompter prompter;
    CEditPresievedSieveDlg dialog(prompter);
    dialog.m_fTotal = 85.0f;
    dialog.m_fPassing = 85.0f;
    ShowActive(&dialog);
    auto* retained = Control<QLineEdit>(&dialog, "retainedEdit");
    Type(retained, QStringLiteral("95"));
    if (GetParam() == Leave::Tab) {
        QTest::keyClick(retained, Qt::Key_Tab);
        EXPECT_EQ(Control<QLineEdit>(&dialog, "passingEdit")->text(), QStringLiteral("-10"));
        PressOk(&dialog);
    } else {
        QTest::keyClick(retained, Qt::Key_Return);
    }
    ASSERT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompter.messages, QStringList{ QStringLiteral("Please enter a number between 0 and 85.") });
    EXPECT_EQ(QApplication::focusWidget(), retained);
    EXPECT_EQ(retained->selectedText(), QStringLiteral("95"));
    // The next keys correct it.
    Type(retained, QStringLiteral("25"));
    PressOk(&dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_fRetained, 25.0f);
    EXPECT_EQ(dialog.m_fPassing, 60.0f);
}

INSTANTIATE_TEST_SUITE_P(Leaving, RetainedAboveTotalTest, testing::Values(Leave::Tab, Leave::Enter),
                         [](const testing::TestParamInfo<Leave>& info) {
                             return std::string(info.param == Leave::Tab ? "Tab" : "Enter");
                         });

// The masses and the fluid percentage take what was typed, exactly; the
// percentage only from 0.
TEST(SingleValueDialogs, TakeWhatWasTyped)
{
    LocaleScope locale{ kEnglish };
    ScriptedPrompter prompter;
    CEditGrossMassDlg gross(prompter);
    gross.m_dMass = 1000.0;
    ShowActive(&gross);
    EXPECT_EQ(gross.windowTitle(), QStringLiteral("Edit Initial Mass"));
    EXPECT_EQ(Control<QLineEdit>(&gross, "massEdit")->text(), QStringLiteral("1000"));
    Type(Control<QLineEdit>(&gross, "massEdit"), QStringLiteral("-1234.5678901"));
    PressOk(&gross);
    EXPECT_EQ(gross.result(), QDialog::Accepted);
    EXPECT_EQ(gross.m_dMass, -1234.5678901);

    CEditMassRetDlg retained(prompter);
    ShowActive(&retained);
    EXPECT_EQ(retained.windowTitle(), QStringLiteral("Edit Mass Retained"));
    Type(Control<QLineEdit>(&retained, "massEdit"), QStringLiteral("0.1"));
    QTest::keyClick(Control<QLineEdit>(&retained, "massEdit"), Qt::Key_Return);
    EXPECT_EQ(retained.result(), QDialog::Accepted);
    EXPECT_EQ(retained.m_dMass, 0.1);

    CEditOtherPercDlg percent(prompter);
    percent.m_fPercent = 33.3f;
    ShowActive(&percent);
    auto* field = Control<QLineEdit>(&percent, "percentEdit");
    EXPECT_EQ(field->text(), QStringLiteral("33.3"));
    Type(field, QStringLiteral("-1"));
    PressOk(&percent);
    ASSERT_NE(percent.result(), QDialog::Accepted);
    EXPECT_TRUE(percent.isVisible());
    EXPECT_EQ(prompter.messages, QStringList{ QStringLiteral("The percentage of the fluid must be positive or zero.") });
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(percent.m_fPercent, 33.3f);
    Type(field, QStringLiteral("7.25"));
    PressOk(&percent);
    EXPECT_EQ(percent.result(), QDialog::Accepted);
    EXPECT_EQ(percent.m_fPercent, 7.25f);
}

// A fluid's share of the solids has no upper bound (Water 60 % and Oil 20 %
// of the total are Water 300 % of the solids): such a share is kept when the
// dialog is confirmed unchanged, and can be typed.
TEST(SingleValueDialogs, FluidShareAboveAHundredIsKept)
{
    LocaleScope locale{ kEnglish };
    ScriptedPrompter prompter;
    CEditOtherPercDlg unchanged(prompter);
    unchanged.m_fPercent = 300.0f;
    ShowActive(&unchanged);
    PressOk(&unchanged);
    ASSERT_EQ(unchanged.result(), QDialog::Accepted);
    EXPECT_EQ(unchanged.m_fPercent, 300.0f);

    CEditOtherPercDlg typed(prompter);
    ShowActive(&typed);
    Type(Control<QLineEdit>(&typed, "percentEdit"), QStringLiteral("150"));
    PressOk(&typed);
    ASSERT_EQ(typed.result(), QDialog::Accepted);
    EXPECT_EQ(typed.m_fPercent, 150.0f);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// Numbers are typed and shown in the user's locale.
TEST(SingleValueDialogs, ReadTheUsersLocale)
{
    LocaleScope locale{ QLocale(QLocale::German, QLocale::Germany) };
    ScriptedPrompter prompter;
    CEditGrossMassDlg gross(prompter);
    gross.m_dMass = 1234.5;
    ShowActive(&gross);
    auto* field = Control<QLineEdit>(&gross, "massEdit");
    EXPECT_EQ(field->text(), QStringLiteral("1234,5"));
    Type(field, QStringLiteral("12,75"));
    PressOk(&gross);
    EXPECT_EQ(gross.result(), QDialog::Accepted);
    EXPECT_EQ(gross.m_dMass, 12.75);

    CEditOtherPercDlg percent(prompter);
    ShowActive(&percent);
    Type(Control<QLineEdit>(&percent, "percentEdit"), QStringLiteral("2,5"));
    PressOk(&percent);
    EXPECT_EQ(percent.result(), QDialog::Accepted);
    EXPECT_EQ(percent.m_fPercent, 2.5f);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// Confirmed untouched, every dialog hands back exactly what it was given,
// whatever digits its fields show.
TEST(ValueDialogs, UntouchedValuesComeBackExactly)
{
    LocaleScope locale{ kEnglish };
    ScriptedPrompter prompter;
    CEditItemContentDlg content(prompter);
    content.SetMasses(nullptr, 0.1, 0.2);
    ShowActive(&content);
    PressOk(&content);
    EXPECT_EQ(content.result(), QDialog::Accepted);
    EXPECT_EQ(content.m_dNetMass, 0.1);
    EXPECT_EQ(content.m_dRemainingMass, 0.2);

    CEditOtherSpecDlg fluid(prompter);
    fluid.m_nLimitType = 0;
    fluid.m_nBasis = 1;
    fluid.m_fMin = 1.0f / 3.0f;
    fluid.m_fMax = 66.6f;
    ShowActive(&fluid);
    PressOk(&fluid);
    EXPECT_EQ(fluid.result(), QDialog::Accepted);
    EXPECT_EQ(fluid.m_fMin, 1.0f / 3.0f);
    EXPECT_EQ(fluid.m_fMax, 66.6f);
    EXPECT_EQ(fluid.m_nBasis, 1);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

struct NotANumberCase
{
    std::string name;
    std::function<std::unique_ptr<QDialog>(CPrompter&)> make;
    const char* field;
    QString typed;
    QString message;
};

class NotANumberTest : public testing::TestWithParam<NotANumberCase>
{
};

// A text that is no finite number is refused at OK as no number, one too
// large for the field's value with the range the field takes; the focus is
// on it, and the dialog stays open.
TEST_P(NotANumberTest, IsRefusedWithTheFocusOnIt)
{
    const NotANumberCase& c = GetParam();
    LocaleScope locale{ kEnglish };
    ScriptedPrompter prompter;
    std::unique_ptr<QDialog> dialog = c.make(prompter);
    ShowActive(dialog.get());
    auto* field = Control<QLineEdit>(dialog.get(), c.field);
    Type(field, c.typed);
    PressOk(dialog.get());
    ASSERT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(prompter.messages, QStringList{ c.message });
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(field->text(), c.typed);
}

template <class T>
std::function<std::unique_ptr<QDialog>(CPrompter&)> Make()
{
    return [](CPrompter& prompter) { return std::make_unique<T>(prompter); };
}

// Every dialog refuses the texts that are no finite number; those holding
// their values as floats also a number beyond a float's range, told with
// the field's range: 0 to 100 where the field has one, else the float's.
std::vector<NotANumberCase> NotANumberCases()
{
    struct Dialog
    {
        const char* name;
        std::function<std::unique_ptr<QDialog>(CPrompter&)> make;
        const char* field;
        bool bFloat;
        QString range; // the message for a number too large for the field
    };
    const QString single = QStringLiteral("Please enter a number between -3.40282E+38 and 3.40282E+38.");
    const Dialog dialogs[] = {
        { "GrossMass", Make<CEditGrossMassDlg>(), "massEdit", false, {} },
        { "MassRetained", Make<CEditMassRetDlg>(), "massEdit", false, {} },
        { "FluidContent", Make<CEditItemContentDlg>(), "netMassEdit", false, {} },
        { "FluidPercentage", Make<CEditOtherPercDlg>(), "percentEdit", true, single },
        { "SieveData", Make<CEditPresievedSieveDlg>(), "retainedEdit", true, kEnterPercent },
        { "SieveLimits", Make<CEditSieveSpecDlg>(), "minEdit", true, kEnterPercent },
        { "FluidLimits", Make<CEditOtherSpecDlg>(), "maxEdit", true, kEnterPercent },
    };
    const struct
    {
        const char* name;
        const char* text;
        bool bFloatOnly;
    } texts[] = {
        { "Letters", "abc", false },   { "Infinity", "inf", false },         { "MinusInfinity", "-inf", false },
        { "NaN", "nan", false },       { "BeyondFloat", "1e308", true },     { "BelowFloat", "-1e308", true },
    };
    std::vector<NotANumberCase> cases;
    for (const Dialog& dialog : dialogs)
        for (const auto& text : texts)
            if (dialog.bFloat || !text.bFloatOnly)
                cases.push_back({ std::string(dialog.name) + text.name, dialog.make, dialog.field,
                                  QString::fromLatin1(text.text), text.bFloatOnly ? dialog.range : kEnterNumber });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Dialogs, NotANumberTest, testing::ValuesIn(NotANumberCases()),
                         [](const testing::TestParamInfo<NotANumberCase>& info) { return info.param.name; });

// A refusal of a field, and how it comes: at OK, or at a click on another
// way of entry ("refusedBy", a radio's name) that a field cannot be read for.
struct RefusedCase
{
    const char* name;
    std::function<std::unique_ptr<QDialog>(CPrompter&)> make;
    const char* radio; // clicked before typing; null for none
    const char* field;
    const char* typed;
    const char* refusedBy; // null for OK
    QString message;
};

// A case's dialog, shown as the active window.
template <class Case>
class DialogCaseTest : public testing::TestWithParam<Case>
{
protected:
    void SetUp() override
    {
        dialog = this->GetParam().make(prompter);
        ShowActive(dialog.get());
    }

    LocaleScope locale{ kEnglish };
    ScriptedPrompter prompter;
    std::unique_ptr<QDialog> dialog;
};

using RefusedFieldTest = DialogCaseTest<RefusedCase>;

// After every refusal, sign, range or no number alike, the user is in the
// field refused with its whole text selected: the digits struck next
// replace all of it.
TEST_P(RefusedFieldTest, LeavesTheFieldSelected)
{
    const RefusedCase& c = GetParam();
    if (c.radio)
        Click(Control<QRadioButton>(dialog.get(), c.radio));
    auto* field = Control<QLineEdit>(dialog.get(), c.field);
    Type(field, QString::fromLatin1(c.typed));
    if (c.refusedBy)
        Click(Control<QRadioButton>(dialog.get(), c.refusedBy));
    else
        PressOk(dialog.get());
    ASSERT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(prompter.messages, QStringList{ c.message });
    EXPECT_EQ(QApplication::focusWidget(), field);
    StrikeDigits("500");
    EXPECT_EQ(field->text(), QStringLiteral("500"));
}

template <class T>
std::function<std::unique_ptr<QDialog>(CPrompter&)> MakeWith(std::function<void(T&)> fill)
{
    return [fill](CPrompter& prompter) {
        auto dialog = std::make_unique<T>(prompter);
        fill(*dialog);
        return std::unique_ptr<QDialog>(std::move(dialog));
    };
}

// The sieve above passes 85 %.
void BelowEightyFive(CEditPresievedSieveDlg& dialog)
{
    dialog.m_fTotal = 85.0f;
    dialog.m_fPassing = 85.0f;
}

void BothFluidLimits(CEditOtherSpecDlg& dialog)
{
    dialog.m_nLimitType = 0;
    dialog.m_nBasis = 0;
    dialog.m_fMax = 100.0f;
}

const RefusedCase kRefusedCases[] = {
    { "InitialMassNoNumber", Make<CEditGrossMassDlg>(), nullptr, "massEdit", "abc", nullptr, kEnterNumber },
    { "MassRetainedNoNumber", Make<CEditMassRetDlg>(), nullptr, "massEdit", "1e999", nullptr, kEnterNumber },
    { "NetMassNoNumber", Make<CEditItemContentDlg>(), nullptr, "netMassEdit", "abc", nullptr, kEnterNumber },
    { "RemainingMassNoNumber", Make<CEditItemContentDlg>(), "remainingMassRadio", "remainingMassEdit", "x",
      nullptr, kEnterNumber },
    { "FluidPercentageNegative", Make<CEditOtherPercDlg>(), nullptr, "percentEdit", "-1", nullptr,
      QStringLiteral("The percentage of the fluid must be positive or zero.") },
    { "RetainedAboveTheSieveAbove", MakeWith<CEditPresievedSieveDlg>(BelowEightyFive), nullptr, "retainedEdit",
      "95", nullptr, QStringLiteral("Please enter a number between 0 and 85.") },
    { "PassingAboveAHundred", MakeWith<CEditPresievedSieveDlg>(BelowEightyFive), "passingRadio", "passingEdit",
      "150", nullptr, kEnterPercent },
    { "SieveMinAboveAHundred", Make<CEditSieveSpecDlg>(), nullptr, "minEdit", "150", nullptr, kEnterPercent },
    { "SieveMaxRefusedByATypeClick", Make<CEditSieveSpecDlg>(), nullptr, "maxEdit", "150", "lowerOnlyRadio",
      kEnterPercent },
    { "FluidMaxNegative", MakeWith<CEditOtherSpecDlg>(BothFluidLimits), nullptr, "maxEdit", "-1", nullptr,
      kEnterPercent },
    { "FluidMaxRefusedByATypeClick", MakeWith<CEditOtherSpecDlg>(BothFluidLimits), nullptr, "maxEdit", "150",
      "upperOnlyRadio", kEnterPercent },
};

INSTANTIATE_TEST_SUITE_P(Dialogs, RefusedFieldTest, testing::ValuesIn(kRefusedCases),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// A way of entry chosen by its mnemonic or by a click, and the field it
// enables: the user is put into it, its text selected, to type at once.
struct WayCase
{
    const char* name;
    std::function<std::unique_ptr<QDialog>(CPrompter&)> make;
    const char* radio;
    Qt::Key mnemonic; // with Alt; Qt::Key_unknown: clicked
    const char* field;
};

using WayOfEntryTest = DialogCaseTest<WayCase>;

TEST_P(WayOfEntryTest, PutsTheUserIntoItsField)
{
    const WayCase& c = GetParam();
    auto* radio = Control<QRadioButton>(dialog.get(), c.radio);
    auto* field = Control<QLineEdit>(dialog.get(), c.field);
    if (c.mnemonic == Qt::Key_unknown) {
        Click(radio);
    } else {
        KeyStroke(c.mnemonic, Qt::AltModifier);
        // The mnemonic clicks the button a moment after the key, as a
        // click shown pressed.
        EXPECT_TRUE(QTest::qWaitFor([radio] { return radio->isChecked() && !radio->isDown(); }));
        KeyStrokesLanded();
    }
    EXPECT_TRUE(radio->isChecked());
    EXPECT_TRUE(field->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), field);
    StrikeDigits("75");
    EXPECT_EQ(field->text(), QStringLiteral("75"));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// Net 20 of 50 in Edit Fluid Content.
void TwentyOfFifty(CEditItemContentDlg& dialog)
{
    dialog.SetMasses(nullptr, 20.0, 30.0);
}

void NetMassChosenLast(CEditItemContentDlg& dialog)
{
    TwentyOfFifty(dialog);
    dialog.m_nRecordAs = 1;
}

void UpperOnly(CEditOtherSpecDlg& dialog)
{
    BothFluidLimits(dialog);
    dialog.m_nLimitType = 2;
}

const WayCase kWayCases[] = {
    { "RemainingMassByKey", MakeWith<CEditItemContentDlg>(TwentyOfFifty), "remainingMassRadio", Qt::Key_R,
      "remainingMassEdit" },
    { "RemainingMassByClick", MakeWith<CEditItemContentDlg>(TwentyOfFifty), "remainingMassRadio", Qt::Key_unknown,
      "remainingMassEdit" },
    { "NetMassByKey", MakeWith<CEditItemContentDlg>(NetMassChosenLast), "netMassRadio", Qt::Key_N, "netMassEdit" },
    { "FluidLowerOnlyByKey", MakeWith<CEditOtherSpecDlg>(BothFluidLimits), "lowerOnlyRadio", Qt::Key_I, "minEdit" },
    { "FluidUpperOnlyByKey", MakeWith<CEditOtherSpecDlg>(BothFluidLimits), "upperOnlyRadio", Qt::Key_A, "maxEdit" },
    { "FluidUpperOnlyByClick", MakeWith<CEditOtherSpecDlg>(BothFluidLimits), "upperOnlyRadio", Qt::Key_unknown,
      "maxEdit" },
    { "FluidBothLimitsByKey", MakeWith<CEditOtherSpecDlg>(UpperOnly), "bothLimitsRadio", Qt::Key_M, "minEdit" },
    { "SieveUpperOnlyByKey", Make<CEditSieveSpecDlg>(), "upperOnlyRadio", Qt::Key_A, "maxEdit" },
    { "SievePassingByClick", MakeWith<CEditPresievedSieveDlg>(BelowEightyFive), "passingRadio", Qt::Key_unknown,
      "passingEdit" },
};

INSTANTIATE_TEST_SUITE_P(Dialogs, WayOfEntryTest, testing::ValuesIn(kWayCases),
                         [](const testing::TestParamInfo<WayCase>& info) { return std::string(info.param.name); });

// The fluid limits open as the editor gives them: no type or basis chosen
// leaves every edit enabled; an open side shows 0 or 100; the title is the
// editor's.
TEST(FluidLimits, OpenAsGiven)
{
    LocaleScope locale{ kEnglish };
    ScriptedPrompter prompter;
    CEditOtherSpecDlg fresh(prompter);
    ShowActive(&fresh);
    EXPECT_EQ(fresh.windowTitle(), QStringLiteral("Edit Fluid Specification"));
    for (const char* radio : { "bothLimitsRadio", "lowerOnlyRadio", "upperOnlyRadio", "totalRadio", "solidsRadio" })
        EXPECT_FALSE(Control<QRadioButton>(&fresh, radio)->isChecked()) << radio;
    EXPECT_TRUE(Control<QLineEdit>(&fresh, "minEdit")->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>(&fresh, "maxEdit")->isEnabled());
    PressOk(&fresh);
    EXPECT_EQ(fresh.result(), QDialog::Accepted);
    EXPECT_EQ(fresh.m_nLimitType, -1);
    EXPECT_EQ(fresh.m_nBasis, -1);

    // 0 to 100 % of the sieved solids: both limits, the second basis.
    CEditOtherSpecDlg whole(prompter);
    whole.m_nLimitType = 0;
    whole.m_nBasis = 1;
    whole.m_fMin = 0.0f;
    whole.m_fMax = 100.0f;
    ShowActive(&whole);
    EXPECT_TRUE(Control<QRadioButton>(&whole, "bothLimitsRadio")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(&whole, "solidsRadio")->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(&whole, "totalRadio")->isChecked());
    EXPECT_EQ(Control<QLineEdit>(&whole, "minEdit")->text(), QStringLiteral("0"));
    EXPECT_EQ(Control<QLineEdit>(&whole, "maxEdit")->text(), QStringLiteral("100"));

    CEditOtherSpecDlg dropped(prompter);
    dropped.m_strTitle = QStringLiteral("Edit Specification: Water");
    dropped.m_nLimitType = 1;
    dropped.m_nBasis = 1;
    dropped.m_fMin = 5.0f;
    dropped.m_fMax = -1.0f;
    ShowActive(&dropped);
    EXPECT_EQ(dropped.windowTitle(), QStringLiteral("Edit Specification: Water"));
    EXPECT_TRUE(Control<QRadioButton>(&dropped, "lowerOnlyRadio")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(&dropped, "solidsRadio")->isChecked());
    EXPECT_EQ(Control<QLineEdit>(&dropped, "maxEdit")->text(), QStringLiteral("100"));
    EXPECT_FALSE(Control<QLineEdit>(&dropped, "maxEdit")->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>(&dropped, "minEdit")->isEnabled());
    Click(Control<QRadioButton>(&dropped, "upperOnlyRadio"));
    EXPECT_TRUE(Control<QLineEdit>(&dropped, "maxEdit")->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>(&dropped, "minEdit")->isEnabled());
    Click(Control<QRadioButton>(&dropped, "totalRadio"));
    PressOk(&dropped);
    EXPECT_EQ(dropped.result(), QDialog::Accepted);
    EXPECT_EQ(dropped.m_nLimitType, 2);
    EXPECT_EQ(dropped.m_nBasis, 0);
    EXPECT_EQ(dropped.m_fMax, 100.0f);
    EXPECT_EQ(dropped.m_fMin, 5.0f);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

} // namespace
