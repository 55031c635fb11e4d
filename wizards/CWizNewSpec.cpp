#include "wizards/CWizNewSpec.h"

#include "model/CSpec.h"
#include "wizards/CWizardEndPage.h"
#include "wizards/CWizardFieldsPage.h"
#include "wizards/CWizardListPage.h"
#include "wizards/CWizardNamePage.h"

CWizNewSpec::CWizNewSpec(QWidget* parent)
    : CWizardSheet(QStringLiteral("Create New Specification"), KindSpec, 223, parent)
{
    AddPage(new CWizardEndPage(
        KindSpec, QStringLiteral("Welcome to the\nCreate Specification Wizard"),
        QStringLiteral("This wizard helps you create a new specification using the data you provide.  With this "
                       "wizard, you will:"),
        { QStringLiteral("Select the Sieves to be included in the specification."),
          QStringLiteral("Specify the Fluids to be included in the specification."),
          QStringLiteral("Add user defined fields."), QStringLiteral("Enter a name for the specification.") }));
    AddPage(new CWizardListPage(
        { QStringLiteral("&Available Sieves:"), QStringLiteral("&Selected Sieves:"), KindSieve,
          [](CItem& item) { return CWizardListRules::As<CSpec>(item).GetSieves(); },
          [](CItem& item, int32_t id) {
              CWizardListRules::As<CSpec>(item).AddSieve(id, CSpec::UnsetLimit, CSpec::UnsetLimit);
          },
          [](CItem& item, int32_t id) { CWizardListRules::As<CSpec>(item).RemoveSieve(id); },
          {}, {} },
        35560, 35561));
    AddPage(new CWizardListPage(
        { QStringLiteral("&Available Fluids:"), QStringLiteral("&Selected Fluids:"), KindFluid,
          [](CItem& item) { return CWizardListRules::As<CSpec>(item).GetFluids(); },
          [](CItem& item, int32_t id) {
              CWizardListRules::As<CSpec>(item).AddFluid(id, 1.0, 0.0, CSpec::PercentOfSolids);
          },
          [](CItem& item, int32_t id) { CWizardListRules::As<CSpec>(item).RemoveFluid(id); },
          {}, {} },
        35572, 35573));
    AddPage(new CWizardFieldsPage(QStringLiteral("Note: The order in which the fields are listed here will be "
                                                 "the order in which they are displayed in the specification."),
                                  35562, 35563));
    auto* name = new CWizardNamePage(
        QStringLiteral("Enter a name for this specification.\nThe name must be unique in this datasource."), 35549,
        35564, 35565);
    AddPage(name);
    auto* last = new CWizardEndPage(
        KindSpec, QStringLiteral("Completing the\nCreate Specification Wizard"),
        QStringLiteral("The wizard now has enough information to create the new specification.\n\nThe "
                       "specification will be created and opened for editing when you click the 'Finish' button "
                       "below."));
    last->SetFinal(true);
    AddPage(last);
}

CSpec* CWizNewSpec::GetSpec()
{
    return static_cast<CSpec*>(GetItem());
}

std::unique_ptr<CItem> CWizNewSpec::NewItem(uint8_t ds) const
{
    return std::make_unique<CSpec>(ds, 0, true);
}
