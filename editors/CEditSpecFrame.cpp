#include "editors/CEditSpecFrame.h"

#include "model/CItemDocument.h"

CEditSpecFrame::CEditSpecFrame(std::unique_ptr<CItemDocument> document)
    : CEditItemFrame(std::move(document), QStringLiteral("SPEC"), QSize(600, 400))
{
    setObjectName(QStringLiteral("CEditSpecFrame"));
}
