#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class CItem;

// CopyToDataSource of an item whose whole content is its header (a sieve, a
// fluid): it keeps its id in the target, inside the target's transaction.
class CHeaderItemCopy
{
public:
    // What the user answers to an item that exists in the target under the
    // name given: IDYES replace it, IDNO keep both, IDCANCEL abort.
    using AskReplace = std::function<int(const QString& nameInTarget)>;
    // Puts the item's values into its object for the target.
    using Assign = std::function<void(CItem& target)>;

    // *pNewId is the item's id, or the new one of a copy kept beside the
    // item of that id in the target (in that item's folder). The item's own
    // data source is simply saved. When the target holds the id already and
    // bReplace is false, askReplace decides. A save that fails is reported
    // and undone.
    static bool Copy(CItem& item, uint8_t targetDataSource, int32_t* pNewId, bool bReplace,
                     const AskReplace& askReplace, const Assign& assign);

    // Acts on the answer about an item that exists in the target (target
    // is its object there): IDYES keeps it to be overwritten, IDNO gives it
    // a new id (written to *pNewId) under which it is not stored yet; any
    // other answer is false, to abort the copy.
    static bool TakeReplaceAnswer(int answer, CItem& target, int32_t* pNewId);
};
