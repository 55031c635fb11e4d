#include "editors/CEditSpecFrame.h"

#include "model/CItemDocument.h"
#include "panes/CSizeDockGridSpec.h"

CEditSpecFrame::CEditSpecFrame(std::unique_ptr<CItemDocument> document)
    : CEditItemFrame(std::move(document), QStringLiteral("SPEC"), QSize(600, 400))
{
    setObjectName(QStringLiteral("CEditSpecFrame"));
    AddGridBar(new CSizeDockGridSpec(this));
}
