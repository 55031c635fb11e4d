#include "platform/ui/CMenuKeys.h"

#include "platform/ui/ApplicationFilter.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace {

// The application's style, but the current title of a menu bar that holds
// the keyboard (its menu closed) is marked as while its menu is open, so
// the user sees where the keyboard is; styles that mark only an open
// title would show nothing there.
class CKeyboardTitleStyle : public QProxyStyle
{
public:
    explicit CKeyboardTitleStyle(QObject* owner)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
    {
        setParent(owner);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* title = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && title && (title->state & State_Selected) && widget
            && widget->hasFocus()) {
            QStyleOptionMenuItem marked = *title;
            marked.state |= State_Sunken;
            QProxyStyle::drawControl(element, &marked, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

void MarkKeyboardTitles(QMenuBar* bar)
{
    if (!dynamic_cast<CKeyboardTitleStyle*>(bar->style()))
        bar->setStyle(new CKeyboardTitleStyle(bar));
}

// The window's menu bar opened at its first menu; false without one. A
// pane floated off its window goes by that window's bar.
bool OpenMenuBar(QWidget* window)
{
    if (qobject_cast<QDockWidget*>(window) && window->parentWidget())
        window = window->parentWidget()->window();
    auto* mainWindow = qobject_cast<QMainWindow*>(window);
    auto* bar = mainWindow ? qobject_cast<QMenuBar*>(mainWindow->menuWidget()) : nullptr;
    if (!bar || !bar->isVisible())
        return false;
    for (QAction* menu : bar->actions())
        if (menu->isVisible() && menu->isEnabled() && !menu->isSeparator()) {
            bar->setActiveAction(menu);
            return true;
        }
    return false;
}

// What the Menu key brings: the focused widget's context menu, at its
// cursor (an item view's current item), passed up to its parents when it
// has none of its own.
bool AskContextMenu(QWidget* widget)
{
    if (!widget->isEnabled())
        return false;
    const QPoint at = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &menu);
    return true;
}

} // namespace

void CMenuKeys::Install()
{
    InstallApplicationFilter<CMenuKeys>();
}

bool CMenuKeys::eventFilter(QObject* watched, QEvent* event)
{
    // A menu bar gets its style before it first shows: restyled later, on
    // the focus that Alt and a title's letter give it, it would close the
    // menu the letter had just opened.
    if (event->type() == QEvent::Polish) {
        if (auto* bar = qobject_cast<QMenuBar*>(watched))
            MarkKeyboardTitles(bar);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // An open menu takes its own keys.
    if (key->key() != Qt::Key_F10 || !widget || QApplication::activePopupWidget())
        return false;
    if (key->modifiers() == Qt::NoModifier)
        return OpenMenuBar(widget->window());
    if (key->modifiers() == Qt::ShiftModifier)
        return AskContextMenu(widget);
    return false;
}
