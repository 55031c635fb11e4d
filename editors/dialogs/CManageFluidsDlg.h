#pragma once

#include "editors/dialogs/CChooseItemsDlg.h"

// "Choose Fluids" of a sample (masses and colours), a mix (proportions and
// colours, normalised at OK) or a specification (limits and their basis),
// in the order the user gives them.
class CManageFluidsDlg : public CChooseItemsDlg
{
    Q_OBJECT

public:
    explicit CManageFluidsDlg(QWidget* parent = nullptr);

protected:
    bool Serves(CItem& item) const override;
    std::vector<Row> ReadRows(CItem& item) const override;
    Row NewRow(CItem& item, int32_t id) const override;
    void WriteRows(CItem& item, const std::vector<Row>& rows) const override;
};
