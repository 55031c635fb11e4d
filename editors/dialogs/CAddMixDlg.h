#pragma once

#include "editors/dialogs/CAddItemsDlg.h"

// "Add Mix": mixes to add to a mix, less the mixes it holds and itself.
class CAddMixDlg : public CAddItemsDlg
{
    Q_OBJECT

public:
    explicit CAddMixDlg(QWidget* parent = nullptr);

    void SetItem(CItem* item) override;
};
