#pragma once

#include "model/CFieldArray.h"
#include "model/CItemArray.h"
#include "model/CItemGroupArray.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <cstdint>

// What the explorer list shows for the tree's node: the data sources, the
// five kinds of one source, or the folders and items of one kind (folder
// rows first, then the items). One model under every view mode of the list.
// Rows carry their row data: the source number, the kind, minus the folder
// id or the item id. Rows of items on the item clipboard after a Cut are
// dimmed. GUI thread only.
class CItemListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role {
        RowDataRole = Qt::UserRole, // int, as above
        ImageRole,                  // int, index in the item strip
        CutRole,                    // bool
    };

    explicit CItemListModel(QObject* parent = nullptr);

    // Shows the listing of that node; cutRowsPossible when the item
    // clipboard was filled by Cut (its items of this listing are dimmed).
    void Fill(uint8_t ds, uint8_t kind, uint8_t group, bool cutRowsPossible);
    void Refill(bool cutRowsPossible) { Fill(m_nDataSource, m_nKind, m_nGroup, cutRowsPossible); }

    uint8_t GetDataSource() const { return m_nDataSource; }
    uint8_t GetKind() const { return m_nKind; }
    uint8_t GetGroup() const { return m_nGroup; }
    bool IsItemsListing() const { return m_nDataSource != 0 && m_nKind != 0; }

    int RowData(int row) const { return m_rows[row].data; }
    bool IsFolderRow(int row) const { return IsItemsListing() && m_rows[row].data < 0; }
    // The row of an item id or of minus a folder id; -1 when none.
    int FindRow(int rowData) const;
    // The listed item of an item row (owned by the model), null for others.
    CItem* ItemAt(int row) const;
    // The settings value of a column's width in section "CRightList".
    QString ColumnWidthKey(int column) const;

    // A click on a column heading of an items listing: folder rows stay
    // first in their order, the items sort stably by the column, and each
    // sort turns the direction (the first one after start descending).
    void Sort(int column);

    // Renames the item or folder of a row, as editing its label does: false
    // (nothing changed) when the text is empty, taken by another item of the
    // folder shown or folder of the kind, or the save fails.
    bool Rename(int row, const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // A folder of the kind was renamed in the list: the tree's folder nodes
    // follow.
    void FolderRenamed(uint8_t ds, uint8_t kind);
    // An item was renamed in the list: its open editor follows.
    void ItemRenamed(uint8_t ds, uint8_t kind, int32_t id, const QString& name, uint8_t group);

private:
    struct Row
    {
        int data = 0;
        QStringList texts;
        int image = 0;
        bool cut = false;
        double size = 0.0; // sieves: the sort key of "Size (mm)"
    };

    void FillDataSources();
    void FillKinds();
    void FillItems(bool cutRowsPossible);
    // The comparison of two item rows: negative when a goes first.
    int Compare(const Row& a, const Row& b, int column) const;

    uint8_t m_nDataSource = 0;
    uint8_t m_nKind = 0;
    uint8_t m_nGroup = 0;
    QStringList m_columns;
    QList<Row> m_rows;
    CItemGroupArray m_folders;
    CItemArray m_listItems;
    CFieldArray m_listFields;
    bool m_bFieldColumns = false;
    // The direction flag lives for the whole run.
    static bool s_bSortAscending;
};
