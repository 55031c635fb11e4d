#pragma once

#include "wizards/ICreationWizard.h"

// Makes the creation wizard of a kind (sample, mix, specification) for the
// explorer's New commands.
class CWizardFactory
{
public:
    static std::unique_ptr<ICreationWizard> Make(uint8_t kind, QWidget* parent);
    // Makes these the wizards the explorer runs.
    static void Install();
};
