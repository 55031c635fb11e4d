#pragma once

#include "model/CItemArray.h"

#include <QDialog>
#include <cstdint>

class CItem;
class CItemFolderBrowser;
class QPushButton;
class QTreeWidget;

// The list dialogs that add stored items of one kind to the editor's item
// ("Add Sample", "Add Mix", "Add Fluid", "Add Sieve", "Add Specification"):
// the items of the item's data source, browsed by folder, less those the
// item already holds. They never change the item: after OK the editor reads
// GetChosen(). Add ("addButton") is enabled exactly while the selection
// holds an item, however the selection changed (mouse or keys); Return
// adds the selection, a double-click on an item entry adds and closes.
// Controls: "availableList", "addButton", "cancelButton". GUI thread only.
class CAddItemsDlg : public QDialog
{
    Q_OBJECT

public:
    ~CAddItemsDlg() override;

    // Sets the data source and what is never listed, by the item's kind.
    virtual void SetItem(CItem* item) = 0;
    // After OK: the chosen items, unloaded (data source, kind, id), in list
    // order.
    const CItemArray& GetChosen() const { return m_arrChosen; }
    // The folder shown: 0 the top level.
    uint8_t GetFolder() const;

protected:
    // dialogId: the dialog's help context (its resource id).
    CAddItemsDlg(uint8_t kind, unsigned dialogId, const QString& title, const QString& label,
                 QWidget* parent);

    // For SetItem: the source listed and the items never listed.
    void SetSource(uint8_t ds, const CItemArray& exclude);
    void showEvent(QShowEvent* event) override;

private:
    void OnSelectionChanged();
    void OnItemsActivated();

    CItemArray m_arrChosen;
    QTreeWidget* m_list;
    CItemFolderBrowser* m_browser;
    QPushButton* m_addButton;
};
