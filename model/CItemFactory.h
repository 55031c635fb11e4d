#pragma once

#include "platform/CArchiveClass.h"

#include <cstdint>
#include <memory>

class CItem;

// Makes item objects by kind (1 sample ... 5 sieve) for the item arrays, the
// lists and the item document, and names the archive classes that item
// arrays accept in a file. Each item class registers itself with a static
// Registration in its own source file:
//   const CItemFactory::Registration s_kind(KindSieve, &CSieve::s_class,
//       [](uint8_t ds, int32_t id, bool bNew) -> std::unique_ptr<CItem> {
//           return std::make_unique<CSieve>(ds, id, bNew); });
class CItemFactory
{
public:
    using Maker = std::unique_ptr<CItem> (*)(uint8_t dataSource, int32_t id, bool bNew);

    struct Kind
    {
        const CArchiveClass* archiveClass = nullptr;
        Maker maker = nullptr;
    };

    struct Registration
    {
        Registration(uint8_t kind, const CArchiveClass* archiveClass, Maker maker)
        {
            Register(kind, Kind{ archiveClass, maker });
        }
    };

    // Sets the class of a kind (1 to 5) and returns the one set before, so
    // that a caller that stands in for a kind can put it back.
    static Kind Register(uint8_t kind, Kind entry);
    // A new item of that kind made with (dataSource, id, bNew), or nullptr
    // for a kind without a registered class.
    static std::unique_ptr<CItem> Create(uint8_t kind, uint8_t dataSource, int32_t id, bool bNew);
    // The archive classes of the registered kinds.
    static CArchiveClassList ArchiveClasses();
};
