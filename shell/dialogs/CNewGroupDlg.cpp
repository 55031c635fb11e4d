#include "shell/dialogs/CNewGroupDlg.h"

CNewGroupDlg::CNewGroupDlg(QWidget* parent)
    : CGroupNameDlg(QStringLiteral("New Folder"), QStringLiteral("&Name of the new folder:"), parent)
{
    setObjectName(QStringLiteral("newGroupDialog"));
}

void CNewGroupDlg::SetContext(uint8_t ds, uint8_t kind)
{
    // No folder has id 0, so every folder of the kind counts.
    CGroupNameDlg::SetContext(ds, kind, 0);
}
