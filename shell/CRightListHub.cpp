// The item list as the hub of the editor windows, the item clipboard and
// the drag source. Until the editors exist no item opens, no editor is
// open and the clipboard commands stay unavailable; what removing a data
// source asks of the hub (forgetting the clipboard's items of the sources
// that move) is done already.
#include "shell/CRightList.h"

#include "db/CDataSources.h"
#include "model/ItemContainers.h"

bool CRightList::CanOpenItems() const
{
    return false;
}

void CRightList::OpenItem(uint8_t /*ds*/, uint8_t /*kind*/, int32_t /*id*/)
{
}

void CRightList::OpenNewItem(CItem* /*item*/)
{
}

void CRightList::OpenItemFile(const QString& /*path*/)
{
}

int CRightList::GetEditorCount() const
{
    return 0;
}

bool CRightList::CloseAllEditors()
{
    return true;
}

bool CRightList::CloseEditorsOfDataSource(uint8_t /*ds*/)
{
    return true;
}

bool CRightList::ForgetDataSourcesFrom(uint8_t ds)
{
    for (int n = ds; n <= GetDataSources()->GetCount(); ++n)
        if (!CloseEditorsOfDataSource(uint8_t(n)))
            return false;
    for (int i = g_itemClipboard.GetSize() - 1; i >= 0; --i)
        if (g_itemClipboard.GetAt(i)->GetDataSource() >= ds)
            g_itemClipboard.RemoveAt(i);
    return true;
}

bool CRightList::CanCopy() const
{
    return false;
}

bool CRightList::CanPaste() const
{
    return false;
}

void CRightList::Copy()
{
}

void CRightList::Cut()
{
}

void CRightList::Paste()
{
}

QString CRightList::DragMimeType()
{
    return QStringLiteral("application/x-kiv-item-drag");
}
