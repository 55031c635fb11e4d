#include "model/CItemArray.h"

#include "model/CItemFactory.h"
#include "model/ISieveSize.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"

#include <QHash>
#include <algorithm>
#include <numeric>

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
    SortBySizeOrder(bDescending);
}

std::vector<int> CItemArray::SortBySizeOrder(bool bDescending)
{
    if (m_items.size() < 2 || m_items.front()->GetKind() != KindSieve)
        return {};
    // Each size is read once (a header load on demand); a stable sort gives
    // the order of comparing neighbours, equal sizes keeping theirs.
    std::vector<double> sizes;
    sizes.reserve(m_items.size());
    for (const auto& item : m_items) {
        ISieveSize* sieve = item->AsSieveSize();
        if (item->GetKind() != KindSieve || !sieve)
            return {}; // not all sieves: no order to give them
        sizes.push_back(sieve->GetSize());
    }
    std::vector<int> order(m_items.size());
    std::iota(order.begin(), order.end(), 0);
    const auto before = [&](int a, int b) { return bDescending ? sizes[a] > sizes[b] : sizes[a] < sizes[b]; };
    if (std::is_sorted(order.begin(), order.end(), before))
        return order; // as stored, mostly: nothing moves
    std::stable_sort(order.begin(), order.end(), before);
    std::vector<std::unique_ptr<CItem>> sorted(m_items.size());
    for (size_t i = 0; i < order.size(); ++i)
        sorted[i] = std::move(m_items[size_t(order[i])]);
    m_items = std::move(sorted);
    Reindex();
    return order;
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
    const uint64_t key = Key(dataSource, kind, id);
    if (IsHashed()) {
        const auto found = m_hashes->byKey.find(key);
        return found == m_hashes->byKey.end() ? -1 : found->second;
    }
    const auto found = std::find(m_keys.begin(), m_keys.end(), key);
    return found == m_keys.end() ? -1 : int(found - m_keys.begin());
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
    if (IsHashed()) {
        const auto found = m_hashes->byId.find(id);
        return found == m_hashes->byId.end() ? -1 : found->second;
    }
    for (size_t i = 0; i < m_keys.size(); ++i)
        if (IdOf(m_keys[i]) == id)
            return int(i);
    return -1;
}

uint64_t CItemArray::Key(uint8_t dataSource, uint8_t kind, int32_t id)
{
    return (uint64_t(dataSource) << 40) | (uint64_t(kind) << 32) | uint32_t(id);
}

uint64_t CItemArray::KeyOf(const CItem& item)
{
    const int32_t id = item.GetHeldId();
    return id == 0 ? kNoKey : Key(item.GetDataSource(), item.GetKind(), id);
}

void CItemArray::PushBack(std::unique_ptr<CItem> item)
{
    const int index = GetSize();
    const uint64_t key = KeyOf(*item);
    m_items.push_back(std::move(item));
    m_keys.push_back(key);
    if (key == kNoKey)
        m_unkeyed.push_back(index);
    if (!IsHashed())
        return;
    if (m_items.size() == kScannedSize + 1) {
        Hash(); // grown out of scanning
    } else if (key != kNoKey) {
        HashKey(key, index);
    }
}

void CItemArray::Reindex() const
{
    m_keys.resize(m_items.size());
    m_unkeyed.clear();
    for (size_t i = 0; i < m_items.size(); ++i) {
        m_keys[i] = KeyOf(*m_items[i]);
        if (m_keys[i] == kNoKey)
            m_unkeyed.push_back(int(i));
    }
    Hash();
}

void CItemArray::Hash() const
{
    if (!IsHashed()) {
        m_hashes.reset();
        return;
    }
    m_hashes = std::make_unique<Hashes>();
    m_hashes->byKey.reserve(m_keys.capacity());
    m_hashes->byId.reserve(m_keys.capacity());
    for (size_t i = 0; i < m_keys.size(); ++i)
        if (m_keys[i] != kNoKey)
            HashKey(m_keys[i], int(i));
}

void CItemArray::HashKey(uint64_t key, int index) const
{
    m_hashes->byKey.try_emplace(key, index);
    m_hashes->byId.try_emplace(IdOf(key), index);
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

void CItemArray::Reserve(int count)
{
    m_items.reserve(size_t(count));
    m_keys.reserve(size_t(count)); // the hashes take the same room (Hash)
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
    m_keys.clear();
    m_unkeyed.clear();
    m_hashes.reset();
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
