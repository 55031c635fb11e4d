#pragma once

#include "editors/dialogs/CAddMixDlg.h"
#include "editors/dialogs/CAddOtherDlgWithMass.h"
#include "editors/dialogs/CAddOtherSpecDlg.h"
#include "editors/dialogs/CAddOtherDlg.h"
#include "editors/dialogs/CAddSieveDlg.h"
#include "editors/dialogs/CAddSieveSpecDlg.h"
#include "editors/dialogs/CAddSieveWithMassDlg.h"
#include "editors/dialogs/CAddSampleDlg.h"
#include "editors/dialogs/CAddSpecDlg.h"
#include "editors/dialogs/CEditGrossMassDlg.h"
#include "editors/dialogs/CEditItemContentDlg.h"
#include "editors/dialogs/CEditMassRetDlg.h"
#include "editors/dialogs/CEditOtherPercDlg.h"
#include "editors/dialogs/CEditOtherSpecDlg.h"
#include "editors/dialogs/CEditPresievedSieveDlg.h"
#include "editors/dialogs/CEditSieveSpecDlg.h"
#include "editors/dialogs/CManageFieldsDlg.h"
#include "editors/dialogs/CManageFluidsDlg.h"
#include "editors/dialogs/CManageMixesDlg.h"
#include "editors/dialogs/CManageSamplesDlg.h"
#include "editors/dialogs/CManageSievesDlg.h"
#include "editors/dialogs/CManageSpecsDlg.h"
#include "model/CMix.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "tests/shell/DialogUser.h"
#include "tests/support/ReferenceDatabaseTest.h"

#include <QDialog>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace kivtest {

// What a dialog is opened on: a sample of 1000 holding fluid 1 (200) and
// one sieve, a specification of one sieve, an empty mix.
struct Items
{
    std::unique_ptr<CSample> sample;
    std::unique_ptr<CSpec> spec;
    std::unique_ptr<CMix> mix;
};

using MakeDialog = std::function<std::unique_ptr<QDialog>(CPrompter&, Items&)>;

struct TabCase
{
    const char* name;
    MakeDialog make;
    QStringList visits; // from the field the dialog opens in, once round
};

template <class T>
MakeDialog Plain()
{
    return [](CPrompter& prompter, Items&) { return std::make_unique<T>(prompter); };
}

// A list dialog opened on the item of the editor that offers it.
template <class T, class Item>
MakeDialog OnItem(std::unique_ptr<Item> Items::* which)
{
    return [which](CPrompter&, Items& items) {
        auto dialog = std::make_unique<T>();
        dialog->SetItem((items.*which).get());
        return dialog;
    };
}

class EditorDialogTest : public ReferenceDatabaseTest
{
protected:
    void SetUp() override
    {
        ReferenceDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        items.sample = std::make_unique<CSample>(ds, 0, true);
        items.sample->SetGrossMass(1000.0);
        items.sample->AddFluid(1, 200.0, CSample::NoColour);
        items.sample->AddSieve(10, 100.0);
        items.spec = std::make_unique<CSpec>(ds, 0, true);
        items.spec->AddSieve(20, 0.9, 0.1);
        items.mix = std::make_unique<CMix>(ds, 0, true);
    }

    Items items;
};

// A two-list chooser: the list, the buttons that act on it, the chosen list
// and the buttons that order it.
inline const QStringList kChooser{ "availableList", "addButton",  "removeButton", "selectedList",
                                   "upButton",      "downButton", "okButton",     "cancelButton" };

// Each dialog as an editor opens it: a group of radio buttons is one stop,
// at its checked button (the arrows move within it), a disabled field or
// button none (OK of an add dialog before its item is chosen).
inline const TabCase kEditorDialogs[] = {
    { "InitialMass", Plain<CEditGrossMassDlg>(), { "massEdit", "okButton", "cancelButton" } },
    { "MassRetained", Plain<CEditMassRetDlg>(), { "massEdit", "okButton", "cancelButton" } },
    { "FluidContent", Plain<CEditItemContentDlg>(), { "netMassEdit", "okButton", "cancelButton", "netMassRadio" } },
    { "FluidContentByRemaining",
      [](CPrompter& prompter, Items&) {
          auto dialog = std::make_unique<CEditItemContentDlg>(prompter);
          dialog->m_nRecordAs = 1;
          return dialog;
      },
      { "remainingMassEdit", "okButton", "cancelButton", "remainingMassRadio" } },
    { "FluidPercentage", Plain<CEditOtherPercDlg>(), { "percentEdit", "okButton", "cancelButton" } },
    { "SieveData", Plain<CEditPresievedSieveDlg>(), { "retainedEdit", "okButton", "cancelButton", "retainedRadio" } },
    { "SieveDataByPassing",
      [](CPrompter& prompter, Items&) {
          auto dialog = std::make_unique<CEditPresievedSieveDlg>(prompter);
          dialog->m_nEntryMode = CEditPresievedSieveDlg::Passing;
          return dialog;
      },
      { "passingEdit", "okButton", "cancelButton", "passingRadio" } },
    { "SieveLimits", Plain<CEditSieveSpecDlg>(),
      { "minEdit", "maxEdit", "okButton", "cancelButton", "bothLimitsRadio" } },
    { "FluidLimits", Plain<CEditOtherSpecDlg>(),
      { "minEdit", "maxEdit", "totalRadio", "okButton", "cancelButton", "bothLimitsRadio" } },
    { "AddSieve",
      [](CPrompter& prompter, Items& items) {
          auto dialog = std::make_unique<CAddSieveWithMassDlg>(prompter);
          dialog->SetSieves(items.sample->GetDataSource(), items.sample->GetSieves());
          return dialog;
      },
      { "sieveCombo", "massEdit", "cancelButton" } },
    { "AddFluid",
      [](CPrompter& prompter, Items& items) {
          auto dialog = std::make_unique<CAddOtherDlgWithMass>(prompter);
          dialog->SetSample(items.sample.get());
          return dialog;
      },
      { "fluidCombo", "netMassRadio", "netMassEdit", "cancelButton" } },
    { "AddSieveLimits",
      [](CPrompter& prompter, Items& items) {
          auto dialog = std::make_unique<CAddSieveSpecDlg>(prompter);
          dialog->SetSpec(items.spec.get());
          return dialog;
      },
      { "sieveCombo", "bothLimitsRadio", "minEdit", "maxEdit", "cancelButton" } },
    { "AddFluidLimits",
      [](CPrompter& prompter, Items& items) {
          auto dialog = std::make_unique<CAddOtherSpecDlg>(prompter);
          dialog->SetSpec(items.spec.get());
          return dialog;
      },
      { "fluidCombo", "bothLimitsRadio", "minEdit", "maxEdit", "totalRadio", "cancelButton" } },
    // Add waits for an entry chosen.
    { "AddSieves", OnItem<CAddSieveDlg>(&Items::sample), { "availableList", "cancelButton" } },
    { "AddFluids", OnItem<CAddOtherDlg>(&Items::sample), { "availableList", "cancelButton" } },
    { "ChooseFluids", OnItem<CManageFluidsDlg>(&Items::sample), kChooser },
    { "ChooseFields", OnItem<CManageFieldsDlg>(&Items::sample), kChooser },
};

// The list dialogs the tab order's table leaves to the other editors.
inline const std::pair<const char*, MakeDialog> kOtherListDialogs[] = {
    { "AddSamples", OnItem<CAddSampleDlg>(&Items::mix) },
    { "AddMixes", OnItem<CAddMixDlg>(&Items::mix) },
    { "AddSpecifications", OnItem<CAddSpecDlg>(&Items::mix) },
    { "ChooseSieves", OnItem<CManageSievesDlg>(&Items::spec) },
    { "ChooseSpecifications", OnItem<CManageSpecsDlg>(&Items::sample) },
    { "ChooseSamples", OnItem<CManageSamplesDlg>(&Items::mix) },
    { "ChooseMixes", OnItem<CManageMixesDlg>(&Items::mix) },
};

// Every dialog of the editors, by name.
inline std::vector<std::pair<const char*, MakeDialog>> AllEditorDialogs()
{
    std::vector<std::pair<const char*, MakeDialog>> dialogs;
    for (const TabCase& c : kEditorDialogs)
        dialogs.emplace_back(c.name, c.make);
    dialogs.insert(dialogs.end(), std::begin(kOtherListDialogs), std::end(kOtherListDialogs));
    return dialogs;
}

} // namespace kivtest
