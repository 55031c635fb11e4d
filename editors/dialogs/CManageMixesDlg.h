#pragma once

#include "editors/dialogs/CChooseItemsDlg.h"

// "Choose Mixes" of a mix: its mixes with their proportions (normalised
// at OK), colours and "Exclude Fluids" flags.
// The edited mix itself is never offered.
class CManageMixesDlg : public CChooseItemsDlg
{
    Q_OBJECT

public:
    explicit CManageMixesDlg(QWidget* parent = nullptr);

protected:
    bool Serves(CItem& item) const override;
    std::vector<Row> ReadRows(CItem& item) const override;
    Row NewRow(CItem& item, int32_t id) const override;
    void WriteRows(CItem& item, const std::vector<Row>& rows) const override;
    void AddExcluded(CItem& item, CItemArray& exclude) const override;
};
