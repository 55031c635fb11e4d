#pragma once

#include "editors/dialogs/CAddItemsDlg.h"

// "Add Specification" of a sample or a mix: specifications to compare it
// with, less those it is compared with already.
class CAddSpecDlg : public CAddItemsDlg
{
    Q_OBJECT

public:
    explicit CAddSpecDlg(QWidget* parent = nullptr);

    void SetItem(CItem* item) override;
};
