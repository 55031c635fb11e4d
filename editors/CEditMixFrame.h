#pragma once

#include "editors/CEditItemFrame.h"

class CSizeDockPropsBar;

// The editor window of a mix: the grading grid at the right, the
// proportions pane at the bottom; the rest of its panes and commands come
// with the mix editor.
class CEditMixFrame : public CEditItemFrame
{
    Q_OBJECT

public:
    explicit CEditMixFrame(std::unique_ptr<CItemDocument> document);
    // Its fit dialog goes first, while the mix is whole.
    ~CEditMixFrame() override;

    CSizeDockPropsBar* GetPropsBar() const { return m_pPropsBar; }
    void InitialUpdate() override;
    void UpdateActions() override;

private:
    CSizeDockPropsBar* m_pPropsBar;
};
