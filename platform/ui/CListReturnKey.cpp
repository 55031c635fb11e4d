#include "platform/ui/CListReturnKey.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>

CListReturnKey::CListReturnKey(QAbstractItemView* list, std::function<bool()> takes,
                               std::function<void()> act)
    : QObject(list)
    , m_list(list)
    , m_takes(std::move(takes))
    , m_act(std::move(act))
{
    list->installEventFilter(this);
}

bool CListReturnKey::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_list || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    QItemSelectionModel* selection = m_list->selectionModel();
    if (!selection)
        return false;
    // The entry with the focus frame is the one the user sees Return on,
    // even where the focus came in without selecting it.
    if (!selection->hasSelection()) {
        if (!m_list->currentIndex().isValid())
            return false;
        selection->select(m_list->currentIndex(),
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    if (!m_takes())
        return false;
    if (!key->isAutoRepeat())
        m_act();
    return true;
}
