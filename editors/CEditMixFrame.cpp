#include "editors/CEditMixFrame.h"

#include "model/CItemDocument.h"
#include "panes/CSizeDockGridMix.h"

CEditMixFrame::CEditMixFrame(std::unique_ptr<CItemDocument> document)
    : CEditItemFrame(std::move(document), QStringLiteral("MIX"), QSize(800, 600))
{
    setObjectName(QStringLiteral("CEditMixFrame"));
    AddGridBar(new CSizeDockGridMix(this));
}
