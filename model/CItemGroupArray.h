#pragma once

#include "model/CItemGroup.h"

#include <memory>
#include <vector>

// The owning list of folders that the folder queries return and the backup
// file holds per kind. Duplicates are allowed. Copies make new folder
// objects, which read their names again on demand (folders read from a file
// keep theirs).
//
// File form (class "CItemGroupArray", schema 1): the count, then each
// folder as an object with its class record.
class CItemGroupArray : public CArchiveObject
{
public:
    static const CArchiveClass s_class;

    CItemGroupArray() = default;
    CItemGroupArray(const CItemGroupArray& other);
    CItemGroupArray(CItemGroupArray&& other) noexcept = default;
    CItemGroupArray& operator=(const CItemGroupArray& other);
    CItemGroupArray& operator=(CItemGroupArray&& other) noexcept = default;
    ~CItemGroupArray() override = default;

    const CArchiveClass& GetArchiveClass() const override { return s_class; }
    void Serialize(CArchive& ar) override;

    void Add(uint8_t dataSource, uint8_t kind, uint8_t groupId);
    int GetSize() const { return static_cast<int>(m_groups.size()); }
    // Folder i, owned by the array.
    CItemGroup* GetAt(int i) const { return m_groups[i].get(); }
    void RemoveAll() { m_groups.clear(); }
    // Insert(dataSource) of each folder in order; false at the first
    // failure, the rest not inserted.
    bool InsertAll(uint8_t dataSource);

private:
    std::vector<std::unique_ptr<CItemGroup>> m_groups;
};
