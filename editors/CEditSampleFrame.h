#pragma once

#include "editors/CEditItemFrame.h"

// The editor window of a sample; its panes and commands come with the
// sample editor.
class CEditSampleFrame : public CEditItemFrame
{
    Q_OBJECT

public:
    explicit CEditSampleFrame(std::unique_ptr<CItemDocument> document);
};
