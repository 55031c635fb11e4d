#include "db/CSchemaDefn.h"

#include <typeinfo>

namespace {

bool SameObject(const CDBObjectDefn& stored, const CDBObjectDefn& definition)
{
    if (typeid(stored) != typeid(definition))
        return false;
    if (typeid(definition) == typeid(CForeignKeyDefn)) {
        const auto& a = static_cast<const CForeignKeyDefn&>(stored);
        const auto& b = static_cast<const CForeignKeyDefn&>(definition);
        return a.GetColumn() == b.GetColumn() && a.GetTable() == b.GetTable()
               && a.GetReferencedTable() == b.GetReferencedTable();
    }
    return stored.GetName().compare(definition.GetName(), Qt::CaseInsensitive) == 0;
}

} // namespace

CSchemaDefn::CSchemaDefn(const CSchemaDefn& other)
{
    *this = other;
}

CSchemaDefn& CSchemaDefn::operator=(const CSchemaDefn& other)
{
    if (this == &other)
        return *this;
    m_tables.clear();
    m_views.clear();
    m_foreignKeys.clear();
    for (int i = 0; i < other.GetCount(); ++i)
        Add(*other.GetAt(i));
    return *this;
}

void CSchemaDefn::Add(const CDBObjectDefn& definition)
{
    if (Find(definition) >= 0)
        return;
    const std::type_info& kind = typeid(definition);
    if (kind == typeid(CTableDefn))
        m_tables.push_back(std::make_unique<CTableDefn>(static_cast<const CTableDefn&>(definition)));
    else if (kind == typeid(CViewDefn))
        m_views.push_back(std::make_unique<CViewDefn>(static_cast<const CViewDefn&>(definition)));
    else if (kind == typeid(CForeignKeyDefn))
        m_foreignKeys.push_back(
            std::make_unique<CForeignKeyDefn>(static_cast<const CForeignKeyDefn&>(definition)));
}

int CSchemaDefn::GetCount() const
{
    return int(m_tables.size() + m_views.size() + m_foreignKeys.size());
}

const CDBObjectDefn* CSchemaDefn::GetAt(int index) const
{
    const int tables = GetTableCount();
    const int views = GetViewCount();
    if (index < tables)
        return m_tables[size_t(index)].get();
    if (index < tables + views)
        return m_views[size_t(index - tables)].get();
    return m_foreignKeys[size_t(index - tables - views)].get();
}

int CSchemaDefn::Find(const CDBObjectDefn& definition) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (SameObject(*GetAt(i), definition))
            return i;
    return -1;
}

bool CSchemaDefn::IsTable(int index) const
{
    return index >= 0 && index < GetTableCount();
}

bool CSchemaDefn::IsEmpty() const
{
    return m_tables.empty() && m_views.empty() && m_foreignKeys.empty();
}

QList<int> CSchemaDefn::GetTablesInDropOrder() const
{
    // referencers[i]: how many other, not yet placed tables reference table i.
    const int n = GetTableCount();
    std::vector<int> referencers(size_t(n), 0);
    std::vector<std::pair<int, int>> edges; // (referencing, referenced)
    for (const auto& key : m_foreignKeys) {
        const int from = Find(CTableDefn(key->GetTable()));
        const int to = Find(CTableDefn(key->GetReferencedTable()));
        if (from < 0 || to < 0 || from == to)
            continue;
        edges.emplace_back(from, to);
        ++referencers[size_t(to)];
    }
    QList<int> order;
    std::vector<bool> placed(size_t(n), false);
    for (bool progress = true; progress;) {
        progress = false;
        for (int i = 0; i < n; ++i) {
            if (placed[size_t(i)] || referencers[size_t(i)] > 0)
                continue;
            placed[size_t(i)] = true;
            order.append(i);
            for (const auto& [from, to] : edges)
                if (from == i)
                    --referencers[size_t(to)];
            progress = true;
        }
    }
    for (int i = 0; i < n; ++i)
        if (!placed[size_t(i)])
            order.append(i);
    return order;
}
