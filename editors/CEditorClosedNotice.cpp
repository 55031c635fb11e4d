/*
 * Packs the key's value and the item id into the base notice and keeps the editor beside them.
 */
#include "editors/CEditorClosedNotice.h"

#include "editors/CEditItemFrame.h"

CEditorClosedNotice::CEditorClosedNotice(CEditItemFrame* editor, EditorKey key, int32_t itemId)
    : CKivNotice(WM_KIV_EDITORCLOSED, key.Value(), itemId), m_pEditor(editor)
{
}
