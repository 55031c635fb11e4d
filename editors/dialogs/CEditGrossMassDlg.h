#pragma once

#include "editors/dialogs/CSingleMassDlg.h"

// "Edit Initial Mass": the initial mass of a sample.
class CEditGrossMassDlg : public CSingleMassDlg
{
    Q_OBJECT

public:
    explicit CEditGrossMassDlg(CPrompter& prompter, QWidget* parent = nullptr);
};
