#include "editors/CEditMixFrame.h"

#include "editors/CMixFitDlg.h"
#include "editors/EditorCommands.h"
#include "model/CItemDocument.h"
#include "panes/CSizeDockGridMix.h"
#include "panes/CSizeDockPropsBar.h"

CEditMixFrame::CEditMixFrame(std::unique_ptr<CItemDocument> document)
    : CEditItemFrame(std::move(document), QStringLiteral("MIX"), QSize(800, 600), 134),
      m_pPropsBar(new CSizeDockPropsBar(this))
{
    setObjectName(QStringLiteral("CEditMixFrame"));
    AddGridBar(new CSizeDockGridMix(this));
    addDockWidget(Qt::BottomDockWidgetArea, m_pPropsBar);
    m_pPropsBar->InstallCommands(Commands());
    CreateViewAndHelpMenus({});
}

CEditMixFrame::~CEditMixFrame()
{
    qDeleteAll(findChildren<CMixFitDlg*>(Qt::FindDirectChildrenOnly));
}

void CEditMixFrame::InitialUpdate()
{
    CEditItemFrame::InitialUpdate();
    m_pPropsBar->SetupColumns();
    m_pPropsBar->Refill();
}

void CEditMixFrame::UpdateActions()
{
    CEditItemFrame::UpdateActions();
    m_pPropsBar->UpdateActions(Commands());
}
