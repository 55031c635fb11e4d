#include "editors/dialogs/CEditMassRetDlg.h"

CEditMassRetDlg::CEditMassRetDlg(CPrompter& prompter, QWidget* parent)
    : CSingleMassDlg(prompter, 146, tr("Edit Mass Retained"), tr("&Mass Retained:"), parent)
{
}
