#include "platform/ui/CContextHelp.h"

#include "platform/ui/CCommandTable.h"
#include "platform/ui/CHelpViewer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolButton>

namespace {

const char* const kHelpIdProperty = "kivHelpId";

CContextHelp* ActiveFilter = nullptr;

} // namespace

void CContextHelp::Enter()
{
    if (ActiveFilter)
        return;
    ActiveFilter = new CContextHelp;
    qApp->installEventFilter(ActiveFilter);
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
}

void CContextHelp::Leave()
{
    if (!ActiveFilter)
        return;
    QApplication::restoreOverrideCursor();
    ActiveFilter->deleteLater();
    ActiveFilter = nullptr;
}

bool CContextHelp::IsActive()
{
    return ActiveFilter != nullptr;
}

void CContextHelp::ShowFor(unsigned contextId)
{
    Leave();
    CHelpViewer::WinHelp(contextId, CHelpViewer::HELP_CONTEXT);
}

void CContextHelp::SetHelpId(QWidget* widget, unsigned contextId)
{
    widget->setProperty(kHelpIdProperty, contextId);
}

unsigned CContextHelp::HelpIdOf(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        const QVariant id = widget->property(kHelpIdProperty);
        if (id.isValid())
            return id.toUInt();
    }
    return 0;
}

bool CContextHelp::eventFilter(QObject* watched, QEvent* event)
{
    if (this != ActiveFilter)
        return false;
    if (event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        Leave();
        return true;
    }
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || qobject_cast<QMenuBar*>(widget))
        return false;
    // Menus open as usual; a command in them, greyed out or not, gives
    // its help.
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
        const QAction* action = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        const int id = CCommandTable::IdOf(action);
        if (id == 0)
            return false;
        for (QWidget* open = menu; qobject_cast<QMenu*>(open); open = QApplication::activePopupWidget())
            open->close();
        ShowFor(CCommandTable::kHelpCommandBase + unsigned(id));
        return true;
    }
    if (auto* button = qobject_cast<QToolButton*>(widget)) {
        if (const int id = CCommandTable::IdOf(button->defaultAction())) {
            ShowFor(CCommandTable::kHelpCommandBase + unsigned(id));
            return true;
        }
    }
    ShowFor(HelpIdOf(widget));
    return true;
}
