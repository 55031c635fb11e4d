#pragma once

#include "model/CFieldArray.h"

#include <QDialog>
#include <cstdint>

class CTwoListChooser;

// "Choose Fields" of the explorer: the custom fields that the list shows as
// columns of one kind (sample, mix, specification) in one data source - the
// kind's required-field table. Works on copies until OK, which writes the
// table in one transaction: when a statement fails the table stays as it
// was and the dialog stays open.
class CManageReqdFieldsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CManageReqdFieldsDlg(QWidget* parent = nullptr);

    // Reads the kind's required fields and the source's other field types;
    // called before the dialog is shown.
    void SetItemKind(uint8_t ds, uint8_t kind);

    void accept() override;

private:
    void FillLists();
    // Moves the fields with those ids from one array to the end of the other.
    static void MoveFields(const QList<int>& ids, CFieldArray& from, CFieldArray& to);
    void OnMove(int id, bool bUp);

    CTwoListChooser* m_lists;
    CFieldArray m_arrAvailable;
    CFieldArray m_arrRequired;
    uint8_t m_nKind = 0;
    uint8_t m_nDataSource = 0;
};
