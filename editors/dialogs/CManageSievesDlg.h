#pragma once

#include "editors/dialogs/CChooseItemsDlg.h"

// "Choose Sieves" of a sample (masses retained), a mix or a specification
// (the limits: a sieve kept is written back with its effective limits, a new
// one has none set, so it takes them from its neighbours).
class CManageSievesDlg : public CChooseItemsDlg
{
    Q_OBJECT

public:
    explicit CManageSievesDlg(QWidget* parent = nullptr);

protected:
    bool Serves(CItem& item) const override;
    std::vector<Row> ReadRows(CItem& item) const override;
    Row NewRow(CItem& item, int32_t id) const override;
    void WriteRows(CItem& item, const std::vector<Row>& rows) const override;
};
