#pragma once

#include "editors/CEditItemFrame.h"

// The editor window of a mix; its panes and commands come with the
// mix editor.
class CEditMixFrame : public CEditItemFrame
{
    Q_OBJECT

public:
    explicit CEditMixFrame(std::unique_ptr<CItemDocument> document);
};
