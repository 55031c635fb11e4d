#include "model/CItemArray.h"

#include "model/CItemFactory.h"
#include "model/ISieveSize.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"

#include <QHash>
#include <algorithm>

const CArchiveClass CItemArray::s_class("CItemArray", 1,
                                        [] { return std::unique_ptr<CArchiveObject>(new CItemArray); });

CItemArray::CItemArray(const CItemArray& other)
    : CArchiveObject(other)
{
    Append(other);
}

CItemArray::~CItemArray()
{
    RemoveAll();
}

void CItemArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObjectArray(m_items);
        return;
    }
    for (auto& item : ar.ReadObjectArray<CItem>(CItemFactory::ArchiveClasses()))
        m_items.push_back(std::move(item));
    Reindex(); // a file may hold the same item twice: the first one is found
}

void CItemArray::ReadOfKind(CArchive& ar, uint8_t kind)
{
    RemoveAll();
    Serialize(ar);
    for (const auto& item : m_items)
        if (item->GetKind() != kind)
            throw CArchiveException(CArchiveException::ClassNotAllowed);
}

bool CItemArray::Contains(const CItem* item) const
{
    return Find(item) != -1;
}

bool CItemArray::ContainsId(int32_t id) const
{
    return FindById(id) != -1;
}

void CItemArray::SortBySize(bool bDescending)
{
    if (m_items.size() < 2 || m_items.front()->GetKind() != KindSieve)
        return;
    // Each size is read once (a header load on demand); a stable sort gives
    // the order of comparing neighbours, equal sizes keeping theirs.
    struct Entry
    {
        double size;
        std::unique_ptr<CItem> item;
    };
    std::vector<Entry> entries;
    entries.reserve(m_items.size());
    for (const auto& item : m_items) {
        auto* sieve = dynamic_cast<ISieveSize*>(item.get());
        if (item->GetKind() != KindSieve || !sieve)
            return; // not all sieves: no order to give them
        entries.push_back({ sieve->GetSize(), nullptr });
    }
    for (size_t i = 0; i < m_items.size(); ++i)
        entries[i].item = std::move(m_items[i]);
    std::stable_sort(entries.begin(), entries.end(), [bDescending](const Entry& a, const Entry& b) {
        return bDescending ? a.size > b.size : a.size < b.size;
    });
    for (size_t i = 0; i < entries.size(); ++i)
        m_items[i] = std::move(entries[i].item);
    Reindex();
}

int CItemArray::Find(const CItem* item) const
{
    // An item still without an id goes the general way, which gives it one
    // only when an element of its source and kind is met.
    const int32_t id = item->GetHeldId();
    if (id == 0) {
        for (int i = 0; i < GetSize(); ++i)
            if (m_items[i]->IsSameItem(item))
                return i;
        return -1;
    }
    return IndexOf(item->GetDataSource(), item->GetKind(), id);
}

int CItemArray::IndexOf(uint8_t dataSource, uint8_t kind, int32_t id) const
{
    KeyNewIds();
    const auto found = m_indexByKey.find(Key(dataSource, kind, id));
    return found == m_indexByKey.end() ? -1 : found->second;
}

int CItemArray::FindById(int32_t id) const
{
    // GetId gives an element without an id one, which may be this id: those
    // elements are asked in order, as the keyed ones would have been.
    if (!m_unkeyed.empty()) {
        for (int i = 0; i < GetSize(); ++i)
            if (m_items[i]->GetId() == id)
                return i;
        return -1;
    }
    const auto found = m_indexById.find(id);
    return found == m_indexById.end() ? -1 : found->second;
}

uint64_t CItemArray::Key(uint8_t dataSource, uint8_t kind, int32_t id)
{
    return (uint64_t(dataSource) << 40) | (uint64_t(kind) << 32) | uint32_t(id);
}

void CItemArray::PushBack(std::unique_ptr<CItem> item)
{
    const int index = GetSize();
    const int32_t id = item->GetHeldId();
    if (id == 0) {
        m_unkeyed.push_back(index);
    } else {
        m_indexByKey.try_emplace(Key(item->GetDataSource(), item->GetKind(), id), index);
        m_indexById.try_emplace(id, index);
    }
    m_items.push_back(std::move(item));
}

void CItemArray::Reindex() const
{
    m_indexByKey.clear();
    m_indexById.clear();
    m_unkeyed.clear();
    m_indexByKey.reserve(GetSize());
    for (int i = 0; i < GetSize(); ++i) {
        const CItem& item = *m_items[i];
        const int32_t id = item.GetHeldId();
        if (id == 0) {
            m_unkeyed.push_back(i);
            continue;
        }
        m_indexByKey.try_emplace(Key(item.GetDataSource(), item.GetKind(), id), i);
        m_indexById.try_emplace(id, i);
    }
}

void CItemArray::KeyNewIds() const
{
    if (m_unkeyed.empty())
        return;
    bool bKeyed = false;
    for (int i : m_unkeyed)
        bKeyed = bKeyed || m_items[i]->GetHeldId() != 0;
    if (bKeyed)
        Reindex(); // keeps the first of equal items
}

void CItemArray::RemoveAt(int index)
{
    m_items.erase(m_items.begin() + index);
    Reindex();
}

void CItemArray::ReplaceAt(int index, const CItem* item)
{
    std::unique_ptr<CItem> replacement =
        CItemFactory::Create(item->GetKind(), item->GetDataSource(), item->GetId(), false);
    if (replacement) {
        m_items[index] = std::move(replacement);
        Reindex();
    }
}

void CItemArray::Append(const CItemArray& other)
{
    if (&other == this)
        return; // every element is already held
    for (const auto& item : other.m_items)
        AddCopy(item.get());
}

void CItemArray::AddCopy(const CItem* item)
{
    if (!Contains(item))
        PushBack(item->Clone());
}

void CItemArray::Add(uint8_t dataSource, uint8_t kind, int32_t id)
{
    std::unique_ptr<CItem> item = CItemFactory::Create(kind, dataSource, id, false);
    if (item && !Contains(item.get()))
        PushBack(std::move(item));
}

bool CItemArray::AddOwned(std::unique_ptr<CItem> item)
{
    if (Contains(item.get()))
        return false;
    PushBack(std::move(item));
    return true;
}

CItemArray& CItemArray::operator=(const CItemArray& other)
{
    if (&other == this)
        return *this;
    RemoveAll();
    Append(other);
    return *this;
}

CItemArray CItemArray::operator+(const CItemArray& other) const
{
    CItemArray sum(*this);
    sum.Append(other);
    return sum;
}

CItemArray CItemArray::operator-(const CItemArray& other) const
{
    CItemArray difference;
    for (const auto& item : m_items)
        if (!other.Contains(item.get()))
            difference.AddCopy(item.get());
    return difference;
}

CItemArray& CItemArray::operator-=(const CItemArray& other)
{
    if (&other == this) {
        RemoveAll();
        return *this;
    }
    std::erase_if(m_items, [&other](const std::unique_ptr<CItem>& item) {
        return other.Contains(item.get());
    });
    Reindex();
    return *this;
}

CItemArray& CItemArray::operator+=(const CItemArray& other)
{
    Append(other);
    return *this;
}

void CItemArray::RemoveAll()
{
    // Deleted from the front, in the order they were added.
    for (auto& item : m_items)
        item.reset();
    m_items.clear();
    Reindex();
}

bool CItemArray::CopyAllToDataSource(uint8_t targetDataSource, bool bCopyMissing, bool bReplace)
{
    for (const auto& item : m_items) {
        int32_t id = 0;
        if (!item->CopyToDataSource(targetDataSource, false, &id, bCopyMissing, bReplace))
            return false;
    }
    return true;
}

bool CItemArray::RestoreAllToDataSource(uint8_t ds, const std::function<bool()>& stored)
{
    // Index of each element not stored yet, by kind and id.
    QHash<QPair<uint8_t, int32_t>, int> pending;
    for (int i = 0; i < GetSize(); ++i)
        pending.insert({ m_items[i]->GetKind(), m_items[i]->GetId() }, i);
    const std::function<bool(int)> store = [&](int i) {
        CItem& item = *m_items[i];
        if (!pending.remove({ item.GetKind(), item.GetId() }))
            return true; // stored already, or on the way (a cycle, broken by the save)
        const CItemArray dependencies = item.GetDependencies();
        for (int d = 0; d < dependencies.GetSize(); ++d) {
            const CItem* dependency = dependencies.GetAt(d);
            const auto held = pending.constFind({ dependency->GetKind(), dependency->GetId() });
            if (held != pending.constEnd() && !store(*held))
                return false;
        }
        return item.RestoreToDataSource(ds) && stored();
    };
    for (int i = 0; i < GetSize(); ++i)
        if (!store(i))
            return false;
    return true;
}
