#pragma once

#include "model/CSample.h"
#include "tests/wizards/WizardDriver.h"
#include "wizards/CWizNewSample.h"

namespace kivtest {

// The sample wizard of data source ds on a new sample of sieves 10 and 20
// and that many stored fluids (1, 2, ...): its user past the name page, on
// the first data-entry page of the road by percentages or by masses.
inline CSample& StartDataEntry(CWizNewSample& wizard, WizardDriver& user, uint8_t ds, int fluids,
                               bool bPercentages)
{
    wizard.CreateItem(ds);
    CSample& sample = *wizard.GetSample();
    for (int32_t sieve : { 10, 20 })
        sample.AddSieve(sieve, 0.0);
    for (int32_t fluid = 1; fluid <= fluids; ++fluid)
        sample.AddFluid(fluid, 0.0, CSample::NoColour);
    user.Start();
    while (user.Id() != CWizNewSample::InitialDetails)
        user.Next();
    user.Type("nameEdit", QStringLiteral("Entered"));
    user.Next();
    if (bPercentages)
        user.Click("percentagesRadio");
    user.Next();
    return sample;
}

} // namespace kivtest
