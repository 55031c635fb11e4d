#pragma once

#include "model/CItemArray.h"

#include <QObject>
#include <QTreeWidget>
#include <cstdint>

// Browses the stored items of one kind in one data source by folder, in a
// one-column list that the caller lays out (its own, or the left list of a
// CTwoListChooser). The add and choose dialogs and the wizard pages use it.
//
// Entries, in this order, each with its key as the row's data (Qt::UserRole
// of column 0, an int):
//   top level:     one entry per folder of the kind (its name, the folder
//                  picture, key minus the folder id), then the items in no
//                  folder;
//   inside folder: the up entry (no text, the up picture, key kUpEntry),
//                  then the folder's items.
// An item entry shows the item's name (a sieve's as the user's preference
// says) with the kind's picture; its key is the item id (always positive).
// Sieves are listed largest first, other kinds in the data source's order.
// The excluded items are never listed.
//
// Every refill reads the folders and the items with their names in a few
// statements whatever their number (no statement per entry). A double-click
// whose first selected entry is a folder or the up entry opens it; on an
// item entry it reports ItemsActivated. Return opens such a folder too and
// goes no further (no default button takes it); on an item entry it goes on
// to the dialog's default button. GUI thread only.
class CItemFolderBrowser : public QObject
{
    Q_OBJECT

public:
    static constexpr int kUpEntry = -256;

    // Browses items of kind (1 to 5) in list, which it fills and whose
    // double-clicks it answers; the list must outlive the browser's use.
    // Sets the list up as the dialogs show it: one column, no header,
    // several entries selectable, the selection kept visible without focus.
    CItemFolderBrowser(QTreeWidget* list, uint8_t kind, QObject* parent = nullptr);

    // The source to browse; the folder shown goes back to the top level.
    void SetDataSource(uint8_t ds);
    uint8_t GetDataSource() const { return m_nDataSource; }
    uint8_t GetKind() const { return m_nKind; }
    // Items never listed (matched by data source, kind and id); takes effect
    // at the next Refill.
    void SetExclude(const CItemArray& items);
    // 0 the top level, 1 to 254 that folder.
    uint8_t GetFolder() const { return m_nFolder; }
    // Shows that folder (refills).
    void OpenFolder(uint8_t folder);
    // Reads the current folder again; nothing is selected afterwards.
    void Refill();

    // The selected item entries, in list order, as unloaded items (data
    // source, kind, id); folder and up entries are left out.
    CItemArray GetSelected() const;
    QList<int32_t> GetSelectedIds() const;
    // The listed item with that id (its header as read by the refill), or
    // null when the current folder does not list it.
    CItem* GetListed(int32_t id) const;

    // Every name the list may show in any folder: the kind's items and the
    // folders (a few statements), for a caller that makes room for them.
    QStringList AllNames() const;

    // The folder an entry's key opens: its magnitude taken as one byte (the
    // up entry gives 0, the top level).
    static uint8_t FolderOfKey(int key) { return uint8_t((key < 0 ? -key : key) & 0xFF); }
    // The picture of the item strip that entries of kind show.
    static int ImageOfKind(uint8_t kind);

signals:
    // The selection changed, whatever changed it (mouse, keyboard, refill).
    void SelectionChanged();
    // A double-click on an item entry: the selected items are wanted.
    void ItemsActivated();
    // The list now shows another folder.
    void FolderOpened(uint8_t folder);

private:
    void OnDoubleClick();
    const QTreeWidgetItem* FirstSelected() const;
    CItemArray ReadItems() const;

    QTreeWidget* m_list;
    CItemArray m_arrListed;
    CItemArray m_arrExclude;
    uint8_t m_nKind;
    uint8_t m_nDataSource = 0;
    uint8_t m_nFolder = 0;
};
