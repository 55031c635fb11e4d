#include "model/CItemFactory.h"

#include "model/CItem.h"
#include "model/CMix.h"
#include "model/COther.h"
#include "model/CSample.h"
#include "model/CSieve.h"
#include "model/CSpec.h"

#include <array>

namespace {

constexpr int kKinds = 5;

// The item classes register themselves from their own files. A program links
// only the files of a static library that something names, so without this
// a program that lists items but names no item class would get empty lists
// (and a backup that silently misses every item). Kept by the compiler
// although never read.
[[gnu::used]] const CArchiveClass* const kItemClasses[] = {
    &CSample::s_class, &CMix::s_class, &CSpec::s_class, &COther::s_class, &CSieve::s_class,
};

// Built on first use, so registrations from other files' static objects
// never run before it exists.
std::array<CItemFactory::Kind, kKinds + 1>& Kinds()
{
    static std::array<CItemFactory::Kind, kKinds + 1> kinds;
    return kinds;
}

bool IsKind(uint8_t kind)
{
    return kind >= 1 && kind <= kKinds;
}

} // namespace

CItemFactory::Kind CItemFactory::Register(uint8_t kind, Kind entry)
{
    if (!IsKind(kind))
        return {};
    Kind previous = Kinds()[kind];
    Kinds()[kind] = entry;
    return previous;
}

std::unique_ptr<CItem> CItemFactory::Create(uint8_t kind, uint8_t dataSource, int32_t id, bool bNew)
{
    if (!IsKind(kind) || !Kinds()[kind].maker)
        return nullptr;
    return Kinds()[kind].maker(dataSource, id, bNew);
}

CArchiveClassList CItemFactory::ArchiveClasses()
{
    CArchiveClassList classes;
    for (int kind = 1; kind <= kKinds; ++kind)
        if (Kinds()[kind].archiveClass)
            classes.append(Kinds()[kind].archiveClass);
    return classes;
}
