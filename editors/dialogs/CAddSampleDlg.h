#pragma once

#include "editors/dialogs/CAddItemsDlg.h"

// "Add Sample": samples to add to a mix, less the samples it holds.
class CAddSampleDlg : public CAddItemsDlg
{
    Q_OBJECT

public:
    explicit CAddSampleDlg(QWidget* parent = nullptr);

    void SetItem(CItem* item) override;
};
