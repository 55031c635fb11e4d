/*
 * Builds a wizard that assembles a new mix page by page. The constructor sets up the pages, and
 * the list pages get small lambdas that read and change the mix directly, so choices live in the
 * mix and not in the wizard. NewItem supplies that mix and GetMix hands it back with its real
 * type. The specifications chosen on one page feed the next, where PrefillSieves adds their sieves
 * to the mix.
 */
#include "wizards/CWizNewMix.h"

#include "model/CMix.h"
#include "model/CSpec.h"
#include "wizards/CWizardEndPage.h"
#include "wizards/CWizardFieldsPage.h"
#include "wizards/CWizardListPage.h"
#include "wizards/CWizardNamePage.h"

CWizNewMix::CWizNewMix(QWidget* parent)
    : CWizardSheet(QStringLiteral("Create New Mix"), KindMix, 204, parent)
{
    // Pages are added in the same order as the Page enum in the header: Sieves has the value 5 and
    // is the sixth page added. Moving or inserting a page means changing both places.
    AddPage(new CWizardEndPage(
        KindMix, QStringLiteral("Welcome to the\nCreate New Mix Wizard"),
        QStringLiteral("This wizard helps you create a new mix using the data you provide.  With this wizard, "
                       "you will:"),
        { QStringLiteral("Select the Samples to be included in the mix."),
          QStringLiteral("Specify the Fluids which will be added to the mix."),
          QStringLiteral("Select any other Mixes you wish to add to this mix (certain limitations apply here)."),
          QStringLiteral("Select the Specifications which can be applied to the mix."),
          QStringLiteral("Choose the Sieves which you wish to display."), QStringLiteral("Add user defined fields."),
          QStringLiteral("Enter a name for the mix.") }));
    // The three lambdas list, add and remove by id. The first returns the list by value, so its
    // caller gets a copy and changes the mix only through the other two. A newly added sample
    // starts with an amount argument of 0.0 and no colour.
    AddPage(new CWizardListPage(
        { QStringLiteral("&Available Samples:"), QStringLiteral("&Selected Samples:"), KindSample,
          [](CItem& item) { return *CWizardListRules::As<CMix>(item).GetSampleList(); },
          [](CItem& item, int32_t id) { CWizardListRules::As<CMix>(item).AddSample(id, 0.0, CMix::NoColour, false); },
          [](CItem& item, int32_t id) { CWizardListRules::As<CMix>(item).RemoveSample(id); },
          {}, {} },
        35534, 35535));
    AddPage(new CWizardListPage(
        { QStringLiteral("&Available Fluids:"), QStringLiteral("&Selected Fluids:"), KindFluid,
          [](CItem& item) { return *CWizardListRules::As<CMix>(item).GetFluidList(); },
          [](CItem& item, int32_t id) { CWizardListRules::As<CMix>(item).AddFluid(id, 0.0, CMix::NoColour); },
          [](CItem& item, int32_t id) { CWizardListRules::As<CMix>(item).RemoveFluid(id); },
          {}, {} },
        35536, 35537));
    AddPage(new CWizardListPage(
        { QStringLiteral("&Available Mixes:"), QStringLiteral("&Selected Mixes:"), KindMix,
          [](CItem& item) { return *CWizardListRules::As<CMix>(item).GetMixList(); },
          [](CItem& item, int32_t id) { CWizardListRules::As<CMix>(item).AddMix(id, 0.0, CMix::NoColour, false); },
          [](CItem& item, int32_t id) { CWizardListRules::As<CMix>(item).RemoveMix(id); },
          {}, {} },
        35538, 35539));
    AddPage(new CWizardListPage(
        { QStringLiteral("&Available Specifications:"), QStringLiteral("&Selected Specifications:"), KindSpec,
          [](CItem& item) { return *CWizardListRules::As<CMix>(item).GetSpecList(); },
          [](CItem& item, int32_t id) { CWizardListRules::As<CMix>(item).AddSpec(id); },
          [](CItem& item, int32_t id) { CWizardListRules::As<CMix>(item).RemoveSpec(id); },
          {}, {} },
        35540, 35541));
    // Unlike the lists above, GetSieves is not dereferenced here. The page is kept in a local so
    // that its activation callback can be set before it is added.
    auto* sieves = new CWizardListPage(
        { QStringLiteral("&Available Sieves:"), QStringLiteral("&Selected Sieves:"), KindSieve,
          [](CItem& item) { return CWizardListRules::As<CMix>(item).GetSieves(); },
          [](CItem& item, int32_t id) { CWizardListRules::As<CMix>(item).AddSieve(id); },
          [](CItem& item, int32_t id) { CWizardListRules::As<CMix>(item).RemoveSieve(id); },
          {}, {} },
        35542, 35543);
    // The prefill waits for activation because no specifications have been chosen yet while the
    // constructor runs.
    sieves->SetOnActivate([this] { PrefillSieves(); });
    AddPage(sieves);
    AddPage(new CWizardFieldsPage(QStringLiteral("Note: The order in which the fields are listed here will be "
                                                 "the order in which they are displayed in the mix."),
                                  35544, 35545));
    auto* name = new CWizardNamePage(
        QStringLiteral("Enter a name for this mix.\nThe name must be unique in this datasource."), 35546, 35547,
        35548);
    AddPage(name);
    auto* last = new CWizardEndPage(
        KindMix, QStringLiteral("Completing the\nCreate New Mix Wizard"),
        QStringLiteral("The wizard now has enough information to create the new mix.\n\nThe mix will be created "
                       "and opened for editing when you click the 'Finish' button below."));
    last->SetFinal(true);
    AddPage(last);
}

// The cast is unchecked and relies on NewItem creating a CMix.
CMix* CWizNewMix::GetMix()
{
    return static_cast<CMix*>(GetItem());
}

// Ownership of the new mix passes to the caller. The page lambdas also expect this concrete type,
// so a different item class here would break them.
std::unique_ptr<CItem> CWizNewMix::NewItem(uint8_t ds) const
{
    return std::make_unique<CMix>(ds, 0, true);
}

void CWizNewMix::PrefillSieves()
{
    // Later activations do nothing, so a sieve the user has removed is not put back on returning
    // to the page. Specifications picked after the first activation add no sieves either.
    if (m_bSievesPrefilled)
        return;
    m_bSievesPrefilled = true;
    CMix* mix = GetMix();
    const CItemArray specs = *mix->GetSpecList();
    for (int i = 0; i < specs.GetSize(); ++i) {
        const CItemArray sieves = static_cast<CSpec*>(specs.GetAt(i))->GetSieves();
        // Ids are not compared across specifications: two with 3 and 4 sieves give 7 AddSieve
        // calls, even if they share some.
        for (int k = 0; k < sieves.GetSize(); ++k)
            mix->AddSieve(sieves.GetAt(k)->GetId());
    }
}
