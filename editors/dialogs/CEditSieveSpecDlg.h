#pragma once

#include "editors/dialogs/CSieveLimitsDlg.h"

class CSpec;

// "Edit Sieve Specification": the limits of a sieve of a specification.
class CEditSieveSpecDlg : public CSieveLimitsDlg
{
    Q_OBJECT

public:
    explicit CEditSieveSpecDlg(CPrompter& prompter, QWidget* parent = nullptr);

    // The effective limits of the specification's sieve i (size order).
    void SetLimits(CSpec& spec, int i);
};
