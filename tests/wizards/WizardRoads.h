#pragma once

#include "wizards/CWizNewMix.h"
#include "wizards/CWizNewSample.h"
#include "wizards/CWizNewSpec.h"

#include <functional>
#include <memory>

namespace kivtest {

// A wizard walked from its welcome page to its last, on one road.
struct WizardCase
{
    const char* name;
    std::function<std::unique_ptr<CWizardSheet>()> make;
    bool bPercentages;
};

template <class T>
std::unique_ptr<CWizardSheet> MakeWizard()
{
    return std::make_unique<T>();
}

// Every wizard on each of its roads.
inline const WizardCase kWizards[] = {
    { "SampleByMasses", MakeWizard<CWizNewSample>, false },
    { "SampleByPercentages", MakeWizard<CWizNewSample>, true },
    { "Mix", MakeWizard<CWizNewMix>, false },
    { "Specification", MakeWizard<CWizNewSpec>, false },
};

} // namespace kivtest
