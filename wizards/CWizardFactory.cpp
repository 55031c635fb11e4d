#include "wizards/CWizardFactory.h"

#include "model/CItem.h"
#include "wizards/CWizNewMix.h"
#include "wizards/CWizNewSample.h"
#include "wizards/CWizNewSpec.h"

std::unique_ptr<ICreationWizard> CWizardFactory::Make(uint8_t kind, QWidget* parent)
{
    switch (kind) {
    case KindSample:
        return std::make_unique<CWizNewSample>(parent);
    case KindMix:
        return std::make_unique<CWizNewMix>(parent);
    case KindSpec:
        return std::make_unique<CWizNewSpec>(parent);
    default:
        return nullptr;
    }
}

void CWizardFactory::Install()
{
    ICreationWizard::SetFactory(&CWizardFactory::Make);
}
