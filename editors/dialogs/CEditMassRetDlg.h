#pragma once

#include "editors/dialogs/CSingleMassDlg.h"

// "Edit Mass Retained": the mass retained on a sieve of a sample.
class CEditMassRetDlg : public CSingleMassDlg
{
    Q_OBJECT

public:
    explicit CEditMassRetDlg(CPrompter& prompter, QWidget* parent = nullptr);
};
