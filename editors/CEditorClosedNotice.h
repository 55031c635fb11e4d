#pragma once

#include "platform/ui/CKivNotice.h"

#include <QPointer>

class CEditItemFrame;

// The closed notice of an editor: besides the item's key and id it names
// the editor itself, so that of two editors with the same key (two files of
// one item) the one that closed is the one removed.
class CEditorClosedNotice : public CKivNotice
{
public:
    CEditorClosedNotice(CEditItemFrame* editor, EditorKey key, int32_t itemId);

    // Null once the editor has gone.
    CEditItemFrame* GetEditor() const { return m_pEditor; }

    QEvent* clone() const override { return new CEditorClosedNotice(*this); }

private:
    QPointer<CEditItemFrame> m_pEditor;
};
