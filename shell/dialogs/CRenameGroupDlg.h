#pragma once

#include "shell/dialogs/CGroupNameDlg.h"

// "Rename Folder": a folder's new name, starting from its current one.
class CRenameGroupDlg : public CGroupNameDlg
{
    Q_OBJECT

public:
    explicit CRenameGroupDlg(QWidget* parent = nullptr);
    // Loads the folder's current name into the box.
    void SetContext(uint8_t ds, uint8_t kind, uint8_t group);
};
