#include "platform/ui/CCommandTable.h"

#include "platform/ui/CContextHelp.h"
#include "platform/ui/CKivIcons.h"
#include "res/StringTable.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>
#include <QWidget>

namespace {

const char* const kIdProperty = "kivCommandId";

} // namespace

CCommandTable::CCommandTable(QWidget* window, std::span<const CCommandDef> commands)
    : QObject(window), m_window(window)
{
    for (const CCommandDef& def : commands) {
        auto* action = new QAction(QString::fromUtf8(def.text), window);
        action->setObjectName(QString::fromLatin1(def.name));
        action->setProperty(kIdProperty, def.id);
        const QStringList prompt = CStringTable::Load(unsigned(def.id)).split(QLatin1Char('\n'));
        action->setStatusTip(prompt.value(0));
        action->setWhatsThis(prompt.value(0));
        if (prompt.size() > 1)
            action->setToolTip(prompt.value(1));
        QList<QKeySequence> keys;
        for (const QString& key : QString::fromLatin1(def.shortcuts).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            keys.append(QKeySequence(key, QKeySequence::PortableText));
        action->setShortcuts(keys);
        if (def.image >= 0)
            action->setIcon(CKivIcons::ToolImage(def.image));
        action->setCheckable(def.checkable);
        action->setEnabled(false);
        window->addAction(action);
        connect(action, &QAction::triggered, this, [this, id = def.id] { Triggered(id); });
        m_ids.append(def.id);
        m_actions.insert(def.id, action);
    }
}

QAction* CCommandTable::Action(int id) const
{
    return m_actions.value(id);
}

void CCommandTable::Handle(int id, std::function<void()> handler)
{
    Q_ASSERT(m_actions.contains(id));
    m_handlers.insert(id, std::move(handler));
}

void CCommandTable::Execute(int id)
{
    QAction* action = Action(id);
    if (action && action->isEnabled())
        action->trigger();
}

void CCommandTable::Enable(int id, bool enabled)
{
    if (QAction* action = Action(id))
        action->setEnabled(enabled && m_handlers.contains(id));
}

void CCommandTable::Check(int id, bool checked)
{
    if (QAction* action = Action(id))
        action->setChecked(checked);
}

void CCommandTable::SetUpdater(std::function<void()> updater)
{
    m_updater = std::move(updater);
}

void CCommandTable::UpdateActions()
{
    if (m_updater)
        m_updater();
}

void CCommandTable::WatchMenu(QMenu* menu)
{
    connect(menu, &QMenu::aboutToShow, this, &CCommandTable::UpdateActions);
}

void CCommandTable::StartUpdateTimer(int intervalMs)
{
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &CCommandTable::UpdateActions);
    }
    m_timer->start(intervalMs);
}

int CCommandTable::IdOf(const QAction* action)
{
    return action ? action->property(kIdProperty).toInt() : 0;
}

void CCommandTable::Triggered(int id)
{
    // A checkable action toggles itself; its state is the updater's to set.
    if (QAction* action = Action(id); action->isCheckable())
        action->setChecked(!action->isChecked());
    if (CContextHelp::IsActive()) {
        CContextHelp::ShowFor(kHelpCommandBase + unsigned(id));
        return;
    }
    // A shortcut or a queued trigger may come before the states caught up
    // with a change made without a command (a road that went on once a fit
    // had stopped): the command runs only while it is still available.
    UpdateActions();
    if (!Action(id)->isEnabled())
        return;
    if (auto handler = m_handlers.value(id))
        handler();
    UpdateActions();
}
