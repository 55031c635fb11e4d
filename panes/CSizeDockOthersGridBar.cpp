#include "panes/CSizeDockOthersGridBar.h"

#include "model/CItem.h"
#include "panes/CFlexGrid.h"
#include "panes/IEditItemFrame.h"
#include "panes/PaneCommands.h"
#include "platform/ui/CCommandTable.h"
#include "platform/ui/CKivNotice.h"

#include <QMenu>

CSizeDockOthersGridBar::CSizeDockOthersGridBar(int barId, const QString& section,
                                               QWidget* parent)
    : CSizeDockFlexBar(QStringLiteral("Fluids"), barId, QStringLiteral("fluidsGrid"),
                       ID_COPY_FLUIDS, parent),
      m_strSection(section)
{
    connect(&Grid(), &CFlexGrid::DblClick, this, &CSizeDockOthersGridBar::OnDblClickGrid);
    connect(&Grid(), &CFlexGrid::KeyUp, this, &CSizeDockOthersGridBar::OnKeyUpGrid);
}

CSizeDockOthersGridBar::~CSizeDockOthersGridBar()
{
    if (!GetItem())
        return;
    const CFlexGrid& grid = Grid();
    for (int c = 0; c < grid.GetCols(); ++c)
        StoreColWidth(m_strSection, QStringLiteral("ColWidth%1").arg(c), c);
}

void CSizeDockOthersGridBar::Refill()
{
    CItem* item = GetItem();
    if (!item)
        return;
    CFlexGrid& grid = Grid();
    const QSize needsBefore = ContentNeeds();
    grid.SetRedraw(false);
    FillGrid(*item);
    grid.FitColWidthsToText();
    ShowNeeds(needsBefore);
    grid.SetRedraw(true);
    grid.SetCol(0);
}

void CSizeDockOthersGridBar::ReadWidth(int col, int defaultTwips)
{
    ReadColWidth(m_strSection, QStringLiteral("ColWidth%1").arg(col), col, defaultTwips);
}

void CSizeDockOthersGridBar::OnItemChanged(int)
{
    Refill();
}

bool CSizeDockOthersGridBar::event(QEvent* event)
{
    if (event->type() == WM_KIV_SELECTSPEC) {
        m_nSpecIndex = static_cast<CKivNotice*>(event)->Second();
        Refill();
        return true;
    }
    return CSizeDockFlexBar::event(event);
}

// --- the user's actions -------------------------------------------------------------------

void CSizeDockOthersGridBar::OnDblClickGrid()
{
    const CItem* item = GetItem();
    // A mix's fluid has nothing to edit here.
    if (!IsReadOnly() && item && item->GetKind() == KindSpec && GetSelectedRowData() >= 0)
        GetEditItemFrame()->EditSelectedFluidSpec();
}

void CSizeDockOthersGridBar::OnKeyUpGrid(int keyCode, int)
{
    IEditItemFrame* frame = GetEditItemFrame();
    if (!frame || !GetItem() || GetSelectedRowData() < 0)
        return;
    // The editor's removal asks first and refuses a read-only item itself.
    if (keyCode == 8 || keyCode == 0x2E)
        frame->DeleteFluid();
    else if (keyCode == 13)
        OnDblClickGrid();
}

QMenu* CSizeDockOthersGridBar::CreateContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("fluidsMenu"));
    IEditItemFrame* frame = GetEditItemFrame();
    const CItem* item = GetItem();
    if (!frame || !item)
        return menu;
    CCommandTable& commands = frame->Commands();
    commands.UpdateActions();
    const bool fluidRow = GetSelectedRowData() >= 0;
    QString name = Grid().GetTextMatrix(Grid().GetRow(), 0);
    name.replace(u'&', QStringLiteral("&&"));
    // The mix editor has no edit of a fluid's limits.
    if (fluidRow && item->GetKind() == KindSpec)
        AddNamedEntry(*menu, commands, ID_EDIT_FLUID_SPEC,
                      tr("Edit Specification for '%1'...\tReturn").arg(name));
    menu->addAction(commands.Action(ID_ADD_FLUID));
    if (fluidRow)
        AddNamedEntry(*menu, commands, ID_REMOVE_FLUID, tr("Remove '%1'...\tDel").arg(name));
    menu->addSeparator();
    menu->addAction(commands.Action(ID_CHOOSE_FLUIDS));
    menu->addSeparator();
    menu->addAction(commands.Action(ID_COPY_FLUIDS));
    return menu;
}
