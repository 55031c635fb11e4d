#include "editors/EditorCommands.h"

#include "panes/PaneCommands.h"
#include "platform/ui/CKivIcons.h"

#include <vector>

namespace {

const CCommandDef kFileCommands[] = {
    { ID_FILE_SAVE_ITEM, "ID_FILE_SAVE_ITEM", "&Save", "Ctrl+S" },
    { ID_FILE_REVERT, "ID_FILE_REVERT", "&Revert to saved" },
    { ID_FILE_DELETE_ITEM, "ID_FILE_DELETE_ITEM", "&Delete", "", CKivIcons::Delete },
    { ID_FILE_SEND_MAIL, "ID_FILE_SEND_MAIL", "E-&mail..." },
    { ID_FILE_CLOSE_EDITOR, "ID_FILE_CLOSE_EDITOR", "&Close" },
};

const CCommandDef kWindowCommands[] = {
    { ID_WINDOW_EXPLORER, "ID_WINDOW_EXPLORER", "&Explorer" },
};

} // namespace

std::span<const CCommandDef> EditorFileCommands()
{
    return kFileCommands;
}

std::span<const CCommandDef> EditorWindowCommands()
{
    return kWindowCommands;
}

std::span<const CCommandDef> EditorCommands()
{
    static const std::vector<CCommandDef> commands = [] {
        std::vector<CCommandDef> all(std::begin(kFileCommands), std::end(kFileCommands));
        all.insert(all.end(), std::begin(kWindowCommands), std::end(kWindowCommands));
        const std::span<const CCommandDef> panes = PaneCommands();
        all.insert(all.end(), panes.begin(), panes.end());
        return all;
    }();
    return commands;
}
