#pragma once

#include "editors/dialogs/CAddItemsDlg.h"

// "Add Fluid" of a mix or of a sample entered by percentages: fluids to add,
// less the fluids the item holds.
class CAddOtherDlg : public CAddItemsDlg
{
    Q_OBJECT

public:
    explicit CAddOtherDlg(QWidget* parent = nullptr);

    void SetItem(CItem* item) override;
};
