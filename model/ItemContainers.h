#pragma once

#include "model/CFieldArray.h"
#include "model/CItemArray.h"

#include <cstdint>

class QMimeData;

// The program-wide item containers of the explorer, alive from start to
// exit (their items are deleted at exit). They never hold the same item
// twice. GUI thread only.
extern CItemArray g_itemClipboard; // items copied or cut in the explorer list
extern CItemArray g_dragItems;     // items being dragged from it (one kind, one source)
extern CItemArray g_listItems;     // items the explorer list shows
extern CFieldArray g_listFields;   // custom-field columns the explorer list shows

// Kind of the first item on the clipboard; 0 when it is empty.
uint8_t GetClipboardKind();
// Data source of the first item on the clipboard; 0 when it is empty.
uint8_t GetClipboardDataSource();

// The data object of an item drag from the explorer list. The items travel
// in g_dragItems; the data carries only a private MIME type with the id of
// the dragging process, so drop targets take drags from this process only.
QMimeData* NewItemDragData();
bool IsItemDragOfThisProcess(const QMimeData* data);
