#pragma once

#include "editors/dialogs/CChooseConstituentsDlg.h"

// "Choose Mixes" of a mix; the edited mix itself is never offered.
class CManageMixesDlg : public CChooseConstituentsDlg
{
    Q_OBJECT

public:
    explicit CManageMixesDlg(QWidget* parent = nullptr);

protected:
    void AddExcluded(CItem& item, CItemArray& exclude) const override;
};
