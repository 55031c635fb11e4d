#pragma once

#include "platform/ui/CDialogData.h"

#include <QDialog>
#include <memory>

class COther;
class CPrompter;
class QLineEdit;

// "Fluid": a fluid's name and unit cost, on a working copy that the dialog
// owns. The cost shows with the currency symbol and two decimals; leaving
// the field shows at once what was read. OK stores the fields into the
// copy; saving it is the caller's. Fields: "nameEdit", "costEdit",
// "okButton". GUI thread only.
class CEditOtherDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CEditOtherDlg(CPrompter& prompter, QWidget* parent = nullptr);
    ~CEditOtherDlg() override;

    // Edits a stored fluid: false when it cannot be read (then the dialog
    // must not be shown).
    bool Load(uint8_t dataSource, int32_t id);
    // Edits a copy of a fluid the caller made.
    void Init(const COther& fluid);
    // The working fluid, still owned by the dialog; after OK it holds the
    // new values.
    COther* GetItem() const { return m_pItem.get(); }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TakeItem();
    void FillControls();
    bool ReadControls();

    QString m_strName;
    double m_fCost = 0.0;
    std::unique_ptr<COther> m_pItem;

    CDialogData m_data;
    QLineEdit* m_nameEdit;
    QLineEdit* m_costEdit;
};
