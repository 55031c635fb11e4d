#include "model/ItemContainers.h"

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
