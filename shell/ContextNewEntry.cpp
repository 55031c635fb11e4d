#include "shell/ContextNewEntry.h"

#include "shell/ExplorerCommands.h"

#include <QAction>
#include <QMenu>

QAction* InsertContextNewEntry(QMenu& menu, QAction* command, uint8_t kind)
{
    QAction* first = menu.actions().value(0);
    auto* entry = new QAction(command->icon(), QString::fromLatin1(NewCommandFor(kind).contextText), &menu);
    entry->setObjectName(QStringLiteral("contextNew"));
    entry->setEnabled(command->isEnabled());
    QObject::connect(entry, &QAction::triggered, command, &QAction::trigger);
    menu.insertAction(first, entry);
    menu.insertSeparator(first);
    return entry;
}
