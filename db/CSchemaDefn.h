#pragma once

#include "db/CForeignKeyDefn.h"
#include "db/CTableDefn.h"
#include "db/CViewDefn.h"

#include <memory>
#include <vector>

// A set of definitions: tables, views and foreign keys, seen through one
// index space (tables first, then views, then foreign keys). Holds its own
// copies and never two definitions of the same object.
class CSchemaDefn
{
public:
    CSchemaDefn() = default;
    CSchemaDefn(const CSchemaDefn& other);
    CSchemaDefn& operator=(const CSchemaDefn& other);
    CSchemaDefn(CSchemaDefn&&) noexcept = default;
    CSchemaDefn& operator=(CSchemaDefn&&) noexcept = default;
    ~CSchemaDefn() = default;

    // Stores a copy unless Find already finds the object; definitions of
    // any other kind are ignored.
    void Add(const CDBObjectDefn& definition);

    int GetCount() const;
    // Valid for 0 .. GetCount() - 1; the schema keeps ownership.
    const CDBObjectDefn* GetAt(int index) const;
    // Index of the same object: a table or view of the same kind and name
    // (ignoring case), or a foreign key over the same column and tables
    // (case counts). -1 when absent.
    int Find(const CDBObjectDefn& definition) const;
    bool IsTable(int index) const;
    bool IsEmpty() const;

    int GetTableCount() const { return int(m_tables.size()); }
    int GetViewCount() const { return int(m_views.size()); }
    int GetForeignKeyCount() const { return int(m_foreignKeys.size()); }
    const CTableDefn& GetTable(int i) const { return *m_tables[size_t(i)]; }
    const CViewDefn& GetView(int i) const { return *m_views[size_t(i)]; }
    const CForeignKeyDefn& GetForeignKey(int i) const { return *m_foreignKeys[size_t(i)]; }

    // Table indexes ordered so that every table comes before the tables its
    // foreign keys reference, as dropping them with enforced keys needs.
    // Tables caught in a cycle of keys keep their order at the end.
    QList<int> GetTablesInDropOrder() const;

private:
    std::vector<std::unique_ptr<CTableDefn>> m_tables;
    std::vector<std::unique_ptr<CViewDefn>> m_views;
    std::vector<std::unique_ptr<CForeignKeyDefn>> m_foreignKeys;
};
