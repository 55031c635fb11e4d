#include "platform/ui/FocusFirstField.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

void FocusField(QWidget* field)
{
    field->setFocus(Qt::OtherFocusReason);
    if (auto* combo = qobject_cast<QComboBox*>(field))
        field = combo->lineEdit();
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}

QWidget* FirstField(QWidget* container, bool bEditsOnly)
{
    for (QWidget* w = container->nextInFocusChain(); w != container; w = w->nextInFocusChain()) {
        if (!container->isAncestorOf(w) || !w->isEnabled() || !w->isVisibleTo(container)
            || w->focusPolicy() == Qt::NoFocus)
            continue;
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !edit->isReadOnly())
            return w;
        if (!bEditsOnly && qobject_cast<QComboBox*>(w))
            return w;
    }
    return nullptr;
}

bool FocusFirstField(QWidget* container)
{
    QWidget* field = FirstField(container);
    if (!field)
        return false;
    FocusField(field);
    return true;
}
