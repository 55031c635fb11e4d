#pragma once

#include "editors/dialogs/CAddItemsDlg.h"

// "Add Sieve" of a mix or of a sample entered by percentages: sieves to
// add, largest first, less the sieves the item holds.
class CAddSieveDlg : public CAddItemsDlg
{
    Q_OBJECT

public:
    explicit CAddSieveDlg(QWidget* parent = nullptr);

    void SetItem(CItem* item) override;
};
