#pragma once

#include "model/CFieldArray.h"

#include <QDialog>

class CItem;
class CTwoListChooser;

// "Choose Fields" of an editor: which custom fields the item carries and in
// which order, from the field types of its data source. Works on copies
// until OK, which gives the item exactly the chosen fields. A field removed
// and added back keeps the value the item holds; a new Date field starts at
// the current date and time. GUI thread only.
class CManageFieldsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CManageFieldsDlg(QWidget* parent = nullptr);

    // Copies the item's fields (reading its header when due).
    void SetItem(CItem* item);
    // The chosen fields with their values, in display order.
    const CFieldArray& GetFields() const { return m_arrFields; }

    void accept() override;

private:
    void FillLists();
    void AddSelected(const QList<int>& ids);
    void RemoveSelected(const QList<int>& ids);
    void OnMove(int id, bool bUp);

    CTwoListChooser* m_lists;
    CItem* m_pItem = nullptr;
    CFieldArray m_arrFields;
};
