#pragma once

#include "model/CItem.h"
#include "platform/CArchiveClass.h"
#include "platform/CArchiveObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

// The owning list of items that the program passes around: list queries,
// an item's sieves, fluids, specifications and constituents, users and
// dependencies, the clipboard and the drag list.
//
// - It owns its items: removing deletes, destroying deletes all.
// - It never holds the same item twice (same data source, kind and id, see
//   CItem::IsSameItem) when filled through Add, AddCopy, Append, the copy
//   constructor or the operators; ReplaceAt does not test.
// - Copies are deep: each element of a copy is a Clone of the original.
// - Order is insertion order, except after SortBySize.
// - Looking an item up is a hash look-up by (data source, kind, id), so
//   filling a list of n items costs O(n), not O(n^2); a short list (an
//   item's sieves) scans its keys instead, which costs no allocation per
//   element. Elements that had no id when they were added are looked at one
//   by one, and keyed once they have one. An element's id is not expected to
//   change while it is held.
// Index arguments are not range-tested; callers pass valid indexes.
//
// File form (class "CItemArray", schema 1): the count, then each item as an
// object with its class record and its own serialisation.
class CItemArray : public CArchiveObject
{
public:
    static const CArchiveClass s_class;

    CItemArray() = default;
    // Deep copy; duplicates of the source are dropped.
    CItemArray(const CItemArray& other);
    CItemArray(CItemArray&& other) noexcept = default;
    CItemArray& operator=(CItemArray&& other) noexcept = default;
    ~CItemArray() override;

    const CArchiveClass& GetArchiveClass() const override { return s_class; }
    // Loading appends the items read, each made by its class and read by its
    // own Serialize; only the registered item classes are accepted.
    void Serialize(CArchive& ar) override;
    // Loading only: replaces the contents by the items read. An element of
    // another kind makes the file damaged, since the values that run beside
    // such a list would mean nothing.
    void ReadOfKind(CArchive& ar, uint8_t kind);

    // --- virtual operations ---------------------------------------------
    virtual bool Contains(const CItem* item) const;
    virtual bool ContainsId(int32_t id) const;
    // Sieves only (an array of at least two whose first element is a sieve):
    // by size, ascending or descending; equal sizes keep their order.
    virtual void SortBySize(bool bDescending);
    // SortBySize, telling where each element came from: order[i] is the
    // former index of element i; empty when nothing was sorted.
    std::vector<int> SortBySizeOrder(bool bDescending);
    // Index of the element that is the same item, -1 when none.
    virtual int Find(const CItem* item) const;
    // Index of the first element with that id, of whatever kind or data
    // source; -1 when none.
    virtual int FindById(int32_t id) const;
    // Index of the element that is the item (dataSource, kind, id), -1 when
    // none; nothing is made or given an id.
    int IndexOf(uint8_t dataSource, uint8_t kind, int32_t id) const;
    virtual void RemoveAt(int index);
    // Puts a new unloaded object for item's kind, source and id in place of
    // element index (no duplicate test); the caller keeps item.
    virtual void ReplaceAt(int index, const CItem* item);
    // AddCopy of every element of other, in its order.
    virtual void Append(const CItemArray& other);
    // Appends item->Clone() unless the array holds that item; the caller
    // keeps item.
    virtual void AddCopy(const CItem* item);
    // Appends a new unloaded item of that kind (1 to 5) unless the array
    // holds that item.
    virtual void Add(uint8_t dataSource, uint8_t kind, int32_t id);
    // Takes item over unless the array holds that item (then it is deleted);
    // true when it was appended.
    bool AddOwned(std::unique_ptr<CItem> item);
    // Makes room for count elements in all, for a list whose length is
    // known before it is filled.
    void Reserve(int count);
    // Deep copy of other (nothing happens for a = a).
    virtual CItemArray& operator=(const CItemArray& other);
    // Copies of this array's elements, then of other's that are not in it.
    virtual CItemArray operator+(const CItemArray& other) const;
    // Copies of this array's elements that other does not hold.
    virtual CItemArray operator-(const CItemArray& other) const;
    // Removes and deletes every element that other holds.
    virtual CItemArray& operator-=(const CItemArray& other);
    // Append(other).
    virtual CItemArray& operator+=(const CItemArray& other);

    // --- other operations ---------------------------------------------------
    int GetSize() const { return static_cast<int>(m_items.size()); }
    // Element index, owned by the array.
    CItem* GetAt(int index) const { return m_items[index].get(); }
    bool IsEmpty() const { return m_items.empty(); }
    void RemoveAll();
    // CopyToDataSource of each element in order (the user is asked about
    // items that exist in the target and missing dependencies); false at the
    // first failure, the rest not copied.
    bool CopyAllToDataSource(uint8_t targetDataSource, bool bCopyMissing, bool bReplace);
    // RestoreToDataSource of each element, an element after the elements it
    // refers to (a mix after the mixes it holds), so that every key finds
    // its row; stored is called after each element, and its false stops
    // the rest. False at the first failure or stop.
    bool RestoreAllToDataSource(uint8_t ds, const std::function<bool()>& stored);

private:
    // Lists up to this long scan their keys instead of hashing them.
    static constexpr size_t kScannedSize = 32;
    // The key of an element that had no id when it was keyed.
    static constexpr uint64_t kNoKey = ~uint64_t(0);

    static uint64_t Key(uint8_t dataSource, uint8_t kind, int32_t id);
    static uint64_t KeyOf(const CItem& item);
    static int32_t IdOf(uint64_t key) { return int32_t(uint32_t(key)); }
    bool IsHashed() const { return m_items.size() > kScannedSize; }
    // Fills the hashes from m_keys.
    void Hash() const;
    // Hashes element index under its key and id, unless an earlier element
    // holds them.
    void HashKey(uint64_t key, int index) const;
    // Appends an item known not to be held.
    void PushBack(std::unique_ptr<CItem> item);
    // Keys every element again (after a removal or a reordering).
    void Reindex() const;
    // Moves the unkeyed elements that have been given an id since into the
    // keys.
    void KeyNewIds() const;

    std::vector<std::unique_ptr<CItem>> m_items;
    // The key of each element, kNoKey for the unkeyed.
    mutable std::vector<uint64_t> m_keys;
    // Long lists only: first index of each (data source, kind, id) and of
    // each id. Held apart, so the many short lists inside items stay small.
    struct Hashes
    {
        std::unordered_map<uint64_t, int> byKey;
        std::unordered_map<int32_t, int> byId;
    };
    mutable std::unique_ptr<Hashes> m_hashes;
    // Indexes of the elements that had no id when they were keyed, in order.
    mutable std::vector<int> m_unkeyed;
};
