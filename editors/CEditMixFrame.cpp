#include "editors/CEditMixFrame.h"

#include "editors/EditorCommands.h"
#include "model/CItemDocument.h"
#include "panes/CSizeDockGridMix.h"

CEditMixFrame::CEditMixFrame(std::unique_ptr<CItemDocument> document)
    : CEditItemFrame(std::move(document), QStringLiteral("MIX"), QSize(800, 600), 134)
{
    setObjectName(QStringLiteral("CEditMixFrame"));
    AddGridBar(new CSizeDockGridMix(this));
    CreateViewAndHelpMenus({});
}
