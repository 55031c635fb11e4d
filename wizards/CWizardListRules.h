#pragma once

#include "model/CItemArray.h"

#include <QString>
#include <cstdint>
#include <functional>

class CItem;

// What one list page of a creation wizard lists and does: its labels, the
// kind of stored items it offers, the items the wizard's item holds, and the item's own add,
// remove and (where the order matters) swap operations, which refuse
// silently what the item does not take.
struct CWizardListRules
{
    // The wizard's item as the kind the page's sheet builds.
    template <class T>
    static T& As(CItem& item)
    {
        return static_cast<T&>(item);
    }

    QString availableLabel;
    QString selectedLabel;
    uint8_t kind = 0;
    std::function<CItemArray(CItem& item)> held;
    std::function<void(CItem& item, int32_t id)> add;
    std::function<void(CItem& item, int32_t id)> remove;
    // Exchanges entries i and j of the held list; empty when the page has
    // no Move buttons.
    std::function<void(CItem& item, int i, int j)> swap;
    // A note under the lists, or empty.
    QString note;
};
