#pragma once

#include "model/CItemDocument.h"
#include "model/CItemFactory.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace kivtest {

// Writes an item file holding a new item of the kind under any name.
inline void WriteItemFile(const QString& path, uint8_t kind)
{
    const std::unique_ptr<CItem> item = CItemFactory::Create(kind, 0, 1000 + kind, false);
    item->SetName(QStringLiteral("Item %1").arg(kind));
    CItemDocument doc;
    doc.SetItem(item.get());
    ASSERT_TRUE(doc.OnSaveDocument(path));
}

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace kivtest
