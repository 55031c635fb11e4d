/*
 * Catches a plain F1 press anywhere in the application and, when it reaches a widget inside a
 * QDialog, answers it with What's This text or with a help page through CHelpViewer.
 */
#include "platform/ui/CHelpKey.h"

#include "platform/ui/ApplicationFilter.h"
#include "platform/ui/CContextHelp.h"
#include "platform/ui/CHelpViewer.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QKeyEvent>
#include <QWhatsThis>

void CHelpKey::Install()
{
    InstallApplicationFilter<CHelpKey>();
}

bool CHelpKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1
        || static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier)
        return false;
    // An application filter also sees events sent to objects that are not widgets; those pass on
    // untouched.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !qobject_cast<QDialog*>(widget->window()))
        return false;
    if (widget->window()->property(kWhatsThisOnF1).toBool()) {
        // The focused control's own text, at the mouse; nothing without one.
        if (!widget->whatsThis().isEmpty())
            QWhatsThis::showText(QCursor::pos(), widget->whatsThis(), widget);
        // Taken even without a text, so the key does not go on to the parent widget.
        return true;
    }
    CHelpViewer::WinHelp(CContextHelp::HelpIdOf(widget), CHelpViewer::HELP_CONTEXT);
    return true;
}
