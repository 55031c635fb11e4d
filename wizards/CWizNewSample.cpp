#include "wizards/CWizNewSample.h"

#include "model/CSample.h"
#include "model/CSpec.h"
#include "platform/CPrompter.h"
#include "res/StringTable.h"
#include "wizards/CWizNewSampleDEChoose.h"
#include "wizards/CWizNewSampleDEMGross.h"
#include "wizards/CWizNewSampleDEMOther.h"
#include "wizards/CWizNewSampleDEMSieve.h"
#include "wizards/CWizNewSampleDEPOther.h"
#include "wizards/CWizNewSampleDEPSieve.h"
#include "wizards/CWizNewSampleInitialDetails.h"
#include "wizards/CWizardEndPage.h"
#include "wizards/CWizardFieldsPage.h"
#include "wizards/CWizardListPage.h"

namespace {

constexpr unsigned kTooFewSieves = 35523;

} // namespace

CWizNewSample::CWizNewSample(QWidget* parent)
    : CWizardSheet(QStringLiteral("Create New Sample"), KindSample, 191, parent)
{
    AddPage(new CWizardEndPage(KindSample, QStringLiteral("Welcome to the\nCreate New Sample Wizard"),
                               QStringLiteral("This wizard helps you create a new sample using the data you "
                                              "provide.  With this wizard, you will:"),
                               { QStringLiteral("Select the specifications which can be applied to the sample."),
                                 QStringLiteral("Choose the sieves which will be used for the analysis."),
                                 QStringLiteral("Specify the fluids which are present in the sample."),
                                 QStringLiteral("Add user defined fields to the analysis."),
                                 QStringLiteral("Enter some initial values.") }));
    AddPage(new CWizardListPage(
        { QStringLiteral("&Available Specifications:"), QStringLiteral("&Selected Specifications:"), KindSpec,
          [](CItem& item) { return CWizardListRules::As<CSample>(item).GetSpecs(); },
          [](CItem& item, int32_t id) { CWizardListRules::As<CSample>(item).AddSpec(id); },
          [](CItem& item, int32_t id) { CWizardListRules::As<CSample>(item).RemoveSpec(id); },
          {}, {} },
        35513, 35514));
    auto* sieves = new CWizardListPage(
        { QStringLiteral("&Available Sieves:"), QStringLiteral("&Selected Sieves:"), KindSieve,
          [](CItem& item) { return CWizardListRules::As<CSample>(item).GetSieves(); },
          [](CItem& item, int32_t id) { CWizardListRules::As<CSample>(item).AddSieve(id, 0.0); },
          [](CItem& item, int32_t id) { CWizardListRules::As<CSample>(item).RemoveSieve(id); },
          {}, {} },
        35515, 35516);
    sieves->SetOnActivate([this] { PrefillSieves(); });
    sieves->SetOnNext([this] { return HasTwoSieves(); });
    AddPage(sieves);
    AddPage(new CWizardListPage(
        { QStringLiteral("&Available Fluids:"), QStringLiteral("&Selected Fluids:"), KindFluid,
          [](CItem& item) { return CWizardListRules::As<CSample>(item).GetFluids(); },
          [](CItem& item, int32_t id) { CWizardListRules::As<CSample>(item).AddFluid(id, 0.0, CSample::NoColour); },
          [](CItem& item, int32_t id) { CWizardListRules::As<CSample>(item).RemoveFluid(id); },
          [](CItem& item, int i, int j) { CWizardListRules::As<CSample>(item).SwapFluids(i, j); },
          QStringLiteral("Note: The order in which the fluids are listed should correspond to the order in "
                         "which they will be removed from the sample.") },
        35517, 35518));
    AddPage(new CWizardFieldsPage(QStringLiteral("Note: The order in which the fields are listed here will be "
                                                 "the order in which they are displayed in the sample."),
                                  35519, 35520));
    AddPage(new CWizNewSampleInitialDetails(Last));
    AddPage(new CWizNewSampleDEChoose);
    AddPage(new CWizNewSampleDEMGross);
    AddPage(new CWizNewSampleDEMOther);
    AddPage(new CWizNewSampleDEMSieve);
    AddPage(new CWizNewSampleDEPOther);
    AddPage(new CWizNewSampleDEPSieve);
    auto* last = new CWizardEndPage(
        KindSample, QStringLiteral("Completing the\nCreate New Sample Wizard"),
        QStringLiteral("The wizard now has enough information to create the new sample.\n\nThe Sample will "
                       "be created and opened for editing when you click the 'Finish' button below."));
    last->SetFinal(true);
    AddPage(last);
}

CSample* CWizNewSample::GetSample()
{
    return static_cast<CSample*>(GetItem());
}

std::unique_ptr<CItem> CWizNewSample::NewItem(uint8_t ds) const
{
    return std::make_unique<CSample>(ds, 0, true);
}

void CWizNewSample::PrefillSieves()
{
    if (m_bSievesPrefilled)
        return;
    m_bSievesPrefilled = true;
    CSample* sample = GetSample();
    for (int i = 0; i < sample->GetSpecCount(); ++i) {
        auto* spec = static_cast<CSpec*>(sample->GetSpec(i));
        const CItemArray sieves = spec->GetSieves();
        for (int k = 0; k < sieves.GetSize(); ++k)
            sample->AddSieve(sieves.GetAt(k)->GetId(), 0.0);
        const CItemArray fluids = spec->GetFluids();
        for (int k = 0; k < fluids.GetSize(); ++k)
            sample->AddFluid(fluids.GetAt(k)->GetId(), 0.0, CSample::NoColour);
    }
}

bool CWizNewSample::HasTwoSieves()
{
    if (GetSample()->GetSieveCount() >= 2)
        return true;
    CPrompter::Get().MessageBox(CStringTable::Load(kTooFewSieves), CPrompter::OK, CPrompter::Warning, Caption());
    return false;
}
