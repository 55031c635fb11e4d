#include "editors/dialogs/CEditGrossMassDlg.h"

CEditGrossMassDlg::CEditGrossMassDlg(CPrompter& prompter, QWidget* parent)
    : CSingleMassDlg(prompter, 189, tr("Edit Initial Mass"), tr("&Initial Mass:"), parent)
{
}
