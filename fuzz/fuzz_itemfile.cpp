// Reads arbitrary bytes as an item file. Reading may only end normally or
// with CArchiveException; an item that was read must write back.
#include "model/CItemDocument.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CItemDocument document;
    try {
        CArchive in(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        document.Serialize(in);
    } catch (const CArchiveException&) {
        return 0;
    }
    if (document.GetItem()) {
        CArchive out;
        document.Serialize(out);
    }
    return 0;
}
