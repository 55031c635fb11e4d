#pragma once

#include "editors/dialogs/CChooseItemsDlg.h"

// "Choose Samples" of a mix: its samples with their proportions (normalised
// at OK), colours and "Exclude Fluids" flags.
class CManageSamplesDlg : public CChooseItemsDlg
{
    Q_OBJECT

public:
    explicit CManageSamplesDlg(QWidget* parent = nullptr);

protected:
    bool Serves(CItem& item) const override;
    std::vector<Row> ReadRows(CItem& item) const override;
    Row NewRow(CItem& item, int32_t id) const override;
    void WriteRows(CItem& item, const std::vector<Row>& rows) const override;
};
