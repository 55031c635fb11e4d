/*
 * Holds the explorer's shared item lists and tags item drags with the id of the running process,
 * which a drop compares with its own.
 */
#include "model/ItemContainers.h"

#include <QCoreApplication>
#include <QMimeData>

namespace {

const QString kItemDragType = QStringLiteral("application/x-kiv-item-drag");

QByteArray ThisProcess()
{
    return QByteArray::number(QCoreApplication::applicationPid());
}

} // namespace

CItemArray g_itemClipboard;
CItemArray g_dragItems;
CItemArray g_listItems;
CFieldArray g_listFields;

uint8_t GetClipboardKind()
{
    return g_itemClipboard.IsEmpty() ? 0 : g_itemClipboard.GetAt(0)->GetKind();
}

uint8_t GetClipboardDataSource()
{
    return g_itemClipboard.IsEmpty() ? 0 : g_itemClipboard.GetAt(0)->GetDataSource();
}

QMimeData* NewItemDragData()
{
    auto* data = new QMimeData;
    data->setData(kItemDragType, ThisProcess());
    return data;
}

bool IsItemDragOfThisProcess(const QMimeData* data)
{
    // Another running instance offers the same format, so the id must match as well.
    return data && data->hasFormat(kItemDragType) && data->data(kItemDragType) == ThisProcess();
}
