#include "wizards/ICreationWizard.h"

namespace {

ICreationWizard::Factory& InstalledFactory()
{
    static ICreationWizard::Factory factory;
    return factory;
}

} // namespace

std::unique_ptr<ICreationWizard> ICreationWizard::Make(uint8_t kind, QWidget* parent)
{
    return HasFactory() ? InstalledFactory()(kind, parent) : nullptr;
}

bool ICreationWizard::HasFactory()
{
    return bool(InstalledFactory());
}

void ICreationWizard::SetFactory(Factory factory)
{
    InstalledFactory() = std::move(factory);
}
