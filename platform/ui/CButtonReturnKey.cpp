#include "platform/ui/CButtonReturnKey.h"

#include <QKeyEvent>
#include <QPushButton>

CButtonReturnKey::CButtonReturnKey(QAbstractButton* button)
    : QObject(button)
    , m_button(button)
{
    if (auto* push = qobject_cast<QPushButton*>(button))
        push->setAutoDefault(false);
    button->installEventFilter(this);
}

bool CButtonReturnKey::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_button || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool plain = key->modifiers() == Qt::NoModifier
                       || (key->key() == Qt::Key_Enter && key->modifiers() == Qt::KeypadModifier);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || !plain)
        return false;
    if (!key->isAutoRepeat() && m_button->isEnabled())
        m_button->click();
    return true;
}
