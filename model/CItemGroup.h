#pragma once

#include "platform/CArchiveClass.h"
#include "platform/CArchiveObject.h"

#include <QString>
#include <cstdint>

// One folder of items of one kind in one data source, as the explorer, the
// wizards and the backup file see it. Its name is read from the folder
// table on first use.
//
// File form (class "CItemGroup", schema 1): folder id (BYTE), name, kind
// (BYTE). A folder read from a file belongs to no data source and keeps the
// name it was written with.
class CItemGroup : public CArchiveObject
{
public:
    static const CArchiveClass s_class;

    CItemGroup() = default;
    CItemGroup(uint8_t dataSource, uint8_t kind, uint8_t groupId);

    const CArchiveClass& GetArchiveClass() const override { return s_class; }
    void Serialize(CArchive& ar) override;

    // The name, read from the folder's data source when not yet loaded (a
    // failed read is tried again at the next call; no row gives "").
    QString GetName();
    // Stores the name to be saved; whether it was loaded stays as it was.
    void SetName(const QString& name) { m_strName = name; }
    // The name as read with the folder's row by a list: loaded.
    void TakeName(const QString& name)
    {
        m_strName = name;
        m_bNameLoaded = true;
    }
    uint8_t GetDataSource() const { return m_nDataSource; }
    uint8_t GetKind() const { return m_nKind; }
    uint8_t GetGroupId() const { return m_nGroupId; }

    // Writes the folder's row (the name held, not read first) into its own
    // data source: updated when it exists, else inserted.
    bool Save();
    // Inserts the folder's row, with GetName(), into another data source.
    bool Insert(uint8_t dataSource);

private:
    bool InsertRow(uint8_t dataSource, const QString& name) const;

    uint8_t m_nKind = 0;
    bool m_bNameLoaded = false;
    QString m_strName;
    uint8_t m_nGroupId = 0;
    uint8_t m_nDataSource = 0;
};
