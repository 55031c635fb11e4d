#pragma once

#include "wizards/CWizardSheet.h"

class CSpec;

// The New Specification wizard: the sieves and fluids of a new
// specification (sieves without limits, fluids at 0 to 100 % of the
// solids), its custom fields and its name. The limits are set in its
// editor.
class CWizNewSpec : public CWizardSheet
{
    Q_OBJECT

public:
    enum Page { First, Sieves, Others, Fields, InitialDetails, Last };

    explicit CWizNewSpec(QWidget* parent = nullptr);

    CSpec* GetSpec();

protected:
    std::unique_ptr<CItem> NewItem(uint8_t ds) const override;
};
