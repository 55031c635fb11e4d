#pragma once

#include "model/CField.h"

#include <memory>
#include <vector>

// The owning, ordered list of custom fields of an item, of the explorer's
// field columns and of a data source's field types. Copies are deep;
// duplicates are allowed.
//
// File form (class "CFieldArray", schema 1): the count, then each field as
// an object with its class record.
class CFieldArray : public CArchiveObject
{
public:
    static const CArchiveClass s_class;

    CFieldArray() = default;
    CFieldArray(const CFieldArray& other);
    CFieldArray(CFieldArray&& other) noexcept = default;
    CFieldArray& operator=(const CFieldArray& other);
    CFieldArray& operator=(CFieldArray&& other) noexcept = default;
    ~CFieldArray() override = default;

    const CArchiveClass& GetArchiveClass() const override { return s_class; }
    void Serialize(CArchive& ar) override;

    int GetSize() const { return static_cast<int>(m_fields.size()); }
    // Field i, owned by the array.
    CField* GetAt(int i) const { return m_fields[i].get(); }

    void RemoveAll() { m_fields.clear(); }
    void AddCopy(const CField& field);
    // First field with the same name (exact) and type; -1 when none.
    int Find(const CField& field) const;
    // First field with that field type id; -1 when none.
    int FindById(int32_t fieldTypeId) const;
    void RemoveAt(int i);
    void Swap(int i, int j);
    // Removes, for each field of other, the first field here that Find matches.
    CFieldArray& operator-=(const CFieldArray& other);

    // SaveType, AddRequired, RemoveRequired of each field in order; false at
    // the first failure, the fields before it written.
    bool SaveFieldTypes(uint8_t dataSource) const;
    bool AddRequiredFields(uint8_t dataSource, uint8_t kind) const;
    bool RemoveRequiredFields(uint8_t dataSource, uint8_t kind) const;

private:
    std::vector<std::unique_ptr<CField>> m_fields;
};
