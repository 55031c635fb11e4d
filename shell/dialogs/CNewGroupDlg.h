#pragma once

#include "shell/dialogs/CGroupNameDlg.h"

// "New Folder": the name of a new folder of one kind in one data source.
class CNewGroupDlg : public CGroupNameDlg
{
    Q_OBJECT

public:
    explicit CNewGroupDlg(QWidget* parent = nullptr);
    void SetContext(uint8_t ds, uint8_t kind);
};
