/*
 * Climbs from the widget's parent, never testing the widget itself, and the nearest enclosing
 * frame wins.
 */
#include "panes/FindEditItemFrame.h"

#include "panes/IEditItemFrame.h"

#include <QWidget>

IEditItemFrame* FindEditItemFrame(const QWidget* widget)
{
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* frame = dynamic_cast<IEditItemFrame*>(w))
            return frame;
    return nullptr;
}
