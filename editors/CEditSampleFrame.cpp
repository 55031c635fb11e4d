#include "editors/CEditSampleFrame.h"

#include "model/CItemDocument.h"
#include "panes/CSizeDockGridSample.h"

CEditSampleFrame::CEditSampleFrame(std::unique_ptr<CItemDocument> document)
    : CEditItemFrame(std::move(document), QStringLiteral("SAMPLE"), QSize(800, 600))
{
    setObjectName(QStringLiteral("CEditSampleFrame"));
    AddGridBar(new CSizeDockGridSample(this));
}
