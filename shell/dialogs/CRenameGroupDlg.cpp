/*
 * Hands the folder's own id to the base dialog, then looks up its present name and puts that in
 * the box.
 */
#include "shell/dialogs/CRenameGroupDlg.h"

#include "db/CDataSources.h"

CRenameGroupDlg::CRenameGroupDlg(QWidget* parent)
    : CGroupNameDlg(QStringLiteral("Rename Folder"), QStringLiteral("Folder &Name:"), parent)
{
    setObjectName(QStringLiteral("renameGroupDialog"));
}

void CRenameGroupDlg::SetContext(uint8_t ds, uint8_t kind, uint8_t group)
{
    CGroupNameDlg::SetContext(ds, kind, group);
    SetName(GetDataSources()->GetGroupName(ds, kind, group));
}
