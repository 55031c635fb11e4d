#pragma once

#include "editors/CEditItemFrame.h"

// The editor window of a specification; its panes and commands come with the
// specification editor.
class CEditSpecFrame : public CEditItemFrame
{
    Q_OBJECT

public:
    explicit CEditSpecFrame(std::unique_ptr<CItemDocument> document);
};
