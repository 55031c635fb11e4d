#pragma once

#include "editors/dialogs/CChooseItemsDlg.h"

// "Choose Specifications" of a sample or a mix: the specifications it is
// compared with.
class CManageSpecsDlg : public CChooseItemsDlg
{
    Q_OBJECT

public:
    explicit CManageSpecsDlg(QWidget* parent = nullptr);

protected:
    bool Serves(CItem& item) const override;
    std::vector<Row> ReadRows(CItem& item) const override;
    Row NewRow(CItem& item, int32_t id) const override;
    void WriteRows(CItem& item, const std::vector<Row>& rows) const override;
};
