// Reads arbitrary bytes as a backup file. Reading may only end normally or
// with CArchiveException; a backup that was read must write back.
#include "model/CDSDoc.h"
#include "platform/CArchiveException.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CDSDoc doc;
    try {
        doc.ReadBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const CArchiveException&) {
        return 0;
    }
    doc.WriteBytes();
    return 0;
}
