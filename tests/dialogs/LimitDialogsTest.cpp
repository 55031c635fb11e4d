#include "editors/dialogs/CAddOtherSpecDlg.h"
#include "editors/dialogs/CAddSieveSpecDlg.h"
#include "editors/dialogs/CEditOtherSpecDlg.h"
#include "editors/dialogs/CEditSieveSpecDlg.h"
#include "model/CSpec.h"
#include "tests/shell/DialogUser.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/ReferenceDatabaseTest.h"

#include <QComboBox>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace kivtest;

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QString kEnterPercent = QStringLiteral("Please enter a number between 0 and 100.");

class LimitDialogsTest : public ReferenceDatabaseTest
{
};

struct LimitsCase
{
    const char* name;
    double max; // stored fractions; -1 an open side
    double min;
    int type;
    const char* minShown;
    const char* maxShown;
    bool minEnabled;
    bool maxEnabled;
};

// The sieve limit dialog opens on a sieve's effective limits: both (crossed
// ones put right), the lower only, or the upper only with Min disabled at 0.
TEST_P(LimitDialogsTest, SieveLimitsOpenOnTheSievesLimits)
{
    LocaleScope locale{ kEnglish };
    const LimitsCase cases[] = {
        { "both", 0.9, 0.3, 0, "30", "90", true, true },
        { "crossed", 0.3, 0.9, 0, "30", "90", true, true },
        { "lower only", -1.0, 0.4, 1, "40", "100", true, false },
        { "upper only", 0.8, -1.0, 2, "0", "80", false, true },
    };
    for (const LimitsCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSpec spec(ds, 0, true);
        spec.AddSieve(20, c.max, c.min);
        CEditSieveSpecDlg dialog(prompter);
        dialog.SetLimits(spec, 0);
        EXPECT_EQ(dialog.m_nLimitType, c.type);
        ShowActive(&dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Sieve Specification"));
        const char* radios[] = { "bothLimitsRadio", "lowerOnlyRadio", "upperOnlyRadio" };
        EXPECT_TRUE(Control<QRadioButton>(&dialog, radios[c.type])->isChecked());
        auto* min = Control<QLineEdit>(&dialog, "minEdit");
        auto* max = Control<QLineEdit>(&dialog, "maxEdit");
        EXPECT_EQ(min->text(), QString::fromLatin1(c.minShown));
        EXPECT_EQ(max->text(), QString::fromLatin1(c.maxShown));
        EXPECT_EQ(min->isEnabled(), c.minEnabled);
        EXPECT_EQ(max->isEnabled(), c.maxEnabled);
    }
    EXPECT_TRUE(prompter.messages.isEmpty());
}

struct FailedClickCase
{
    const char* name;
    std::function<std::unique_ptr<QDialog>(CPrompter&, CSpec&)> make;
    bool bTakesBack; // the sieve dialogs put the former type back
};

template <class T>
std::unique_ptr<QDialog> MakeAdd(CPrompter& prompter, CSpec& spec)
{
    auto dialog = std::make_unique<T>(prompter);
    dialog->SetSpec(&spec);
    return dialog;
}

// Max 150 and a click on "> Min%": the range message in every limit dialog;
// the sieve dialogs put the former type back and show the values again, the
// fluid dialogs keep the new type and leave the edits as they were.
TEST_P(LimitDialogsTest, AFailedTypeClick)
{
    LocaleScope locale{ kEnglish };
    const FailedClickCase cases[] = {
        { "Edit Sieve Specification",
          [](CPrompter& p, CSpec&) -> std::unique_ptr<QDialog> { return std::make_unique<CEditSieveSpecDlg>(p); },
          true },
        { "Add Sieve Specification", MakeAdd<CAddSieveSpecDlg>, true },
        { "Edit Fluid Specification",
          [](CPrompter& p, CSpec&) -> std::unique_ptr<QDialog> {
              auto dialog = std::make_unique<CEditOtherSpecDlg>(p);
              dialog->m_nLimitType = 0;
              dialog->m_nBasis = 0;
              dialog->m_fMax = 100.0f;
              return dialog;
          },
          false },
        { "Add Fluid Specification", MakeAdd<CAddOtherSpecDlg>, false },
    };
    CSpec spec(ds, 0, true);
    for (const FailedClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.messages.clear();
        std::unique_ptr<QDialog> dialog = c.make(prompter, spec);
        ShowActive(dialog.get());
        EXPECT_EQ(dialog->windowTitle(), QString::fromLatin1(c.name));
        auto* min = Control<QLineEdit>(dialog.get(), "minEdit");
        auto* max = Control<QLineEdit>(dialog.get(), "maxEdit");
        EXPECT_TRUE(Control<QRadioButton>(dialog.get(), "bothLimitsRadio")->isChecked());
        Type(max, QStringLiteral("150"));
        Click(Control<QRadioButton>(dialog.get(), "lowerOnlyRadio"));
        EXPECT_EQ(prompter.messages, QStringList{ kEnterPercent });
        EXPECT_TRUE(min->isEnabled());
        EXPECT_TRUE(max->isEnabled());
        EXPECT_EQ(Control<QRadioButton>(dialog.get(), "bothLimitsRadio")->isChecked(), c.bTakesBack);
        EXPECT_EQ(Control<QRadioButton>(dialog.get(), "lowerOnlyRadio")->isChecked(), !c.bTakesBack);
        EXPECT_EQ(max->text(), c.bTakesBack ? QStringLiteral("100") : QStringLiteral("150"));
        // A good value and the click goes through.
        Type(max, QStringLiteral("90"));
        Click(Control<QRadioButton>(dialog.get(), "lowerOnlyRadio"));
        EXPECT_TRUE(Control<QRadioButton>(dialog.get(), "lowerOnlyRadio")->isChecked());
        EXPECT_TRUE(min->isEnabled());
        EXPECT_FALSE(max->isEnabled());
        EXPECT_EQ(prompter.messages.size(), 1);
    }
}

// "> Min%" with a Max of 150 is refused at OK, though the Max edit is
// disabled: a disabled edit is still read.
TEST_P(LimitDialogsTest, ADisabledMaxIsStillChecked)
{
    LocaleScope locale{ kEnglish };
    CEditOtherSpecDlg dialog(prompter);
    dialog.m_nLimitType = 1;
    dialog.m_nBasis = 0;
    dialog.m_fMin = 10.0f;
    dialog.m_fMax = 150.0f;
    ShowActive(&dialog);
    EXPECT_FALSE(Control<QLineEdit>(&dialog, "maxEdit")->isEnabled());
    Click(Control<QPushButton>(&dialog, "okButton"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompter.messages, QStringList{ kEnterPercent });
}

// A sieve of the specification is never offered; the sieves come largest
// first; OK waits for one, and gives it with the limits typed.
TEST_P(LimitDialogsTest, AddSieveSpecification)
{
    LocaleScope locale{ kEnglish };
    CSpec spec(ds, 0, true);
    spec.AddSieve(20, 0.9, 0.1);
    CAddSieveSpecDlg dialog(prompter);
    dialog.SetSpec(&spec);
    ShowActive(&dialog);
    auto* sieves = Control<QComboBox>(&dialog, "sieveCombo");
    auto* ok = Control<QPushButton>(&dialog, "okButton");
    QStringList expected;
    for (const QStringList& row : db->Query(QStringLiteral(
             "SELECT metric_name FROM kiv_sieves WHERE sieves_id <> 20 ORDER BY sieve_size DESC")))
        expected << row[0];
    QStringList listed;
    for (int i = 0; i < sieves->count(); ++i)
        listed << sieves->itemText(i);
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(sieves->currentIndex(), -1);
    EXPECT_FALSE(ok->isEnabled());
    // The sieve comes first for the keyboard, then the limits.
    EXPECT_EQ(QApplication::focusWidget(), sieves);
    QTest::keyClick(sieves, Qt::Key_Tab);

    EXPECT_EQ(QApplication::focusWidget(), Control<QRadioButton>(&dialog, "bothLimitsRadio"));

    sieves->setFocus();
    QTest::keyClick(sieves, Qt::Key_Down);
    QTest::keyClick(sieves, Qt::Key_Down);
    EXPECT_EQ(sieves->currentIndex(), 1);
    EXPECT_TRUE(ok->isEnabled());
    Click(Control<QRadioButton>(&dialog, "upperOnlyRadio"));
    Type(Control<QLineEdit>(&dialog, "maxEdit"), QStringLiteral("80"));
    Click(ok);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_nSieveId, db->Scalar(QStringLiteral("SELECT sieves_id FROM kiv_sieves WHERE metric_name = '%1'")
                                                 .arg(expected[1]))
                                     .toInt());
    EXPECT_EQ(dialog.m_nLimitType, 2);
    EXPECT_EQ(dialog.m_fMax, 80.0f);
    EXPECT_EQ(dialog.m_fMin, 0.0f);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// A fluid of the specification is never offered; OK waits for a fluid and
// gives it with its limits and basis.
TEST_P(LimitDialogsTest, AddFluidSpecification)
{
    LocaleScope locale{ kEnglish };
    CSpec spec(ds, 0, true);
    spec.AddFluid(1, 0.1, -1.0, CSpec::OtherSpecType(0));
    CAddOtherSpecDlg dialog(prompter);
    dialog.SetSpec(&spec);
    ShowActive(&dialog);
    auto* fluids = Control<QComboBox>(&dialog, "fluidCombo");
    auto* ok = Control<QPushButton>(&dialog, "okButton");
    QStringList listed;
    for (int i = 0; i < fluids->count(); ++i)
        listed << fluids->itemText(i);
    QStringList expected;
    for (const QStringList& row :
         db->Query(QStringLiteral("SELECT others_name FROM kiv_others WHERE others_id <> 1 ORDER BY others_id")))
        expected << row[0];
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);
    EXPECT_FALSE(ok->isEnabled());
    fluids->setFocus();
    QTest::keyClick(fluids, Qt::Key_Down);
    EXPECT_TRUE(ok->isEnabled());
    const int chosen = fluids->currentData().toInt();
    EXPECT_NE(chosen, 1);
    Type(Control<QLineEdit>(&dialog, "minEdit"), QStringLiteral("2.5"));
    Type(Control<QLineEdit>(&dialog, "maxEdit"), QStringLiteral("7.5"));
    Click(Control<QRadioButton>(&dialog, "solidsRadio"));
    Click(ok);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_nFluidId, chosen);
    EXPECT_EQ(dialog.m_dMin, 2.5);
    EXPECT_EQ(dialog.m_dMax, 7.5);
    EXPECT_EQ(dialog.m_nLimitType, 0);
    EXPECT_EQ(dialog.m_nBasis, 1);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Drivers, LimitDialogsTest, testing::ValuesIn(AllDrivers()), DriverParamName);

} // namespace
