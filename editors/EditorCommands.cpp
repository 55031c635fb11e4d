#include "editors/EditorCommands.h"

#include "platform/ui/CKivIcons.h"

namespace {

const CCommandDef kFileCommands[] = {
    { ID_FILE_SAVE_ITEM, "ID_FILE_SAVE_ITEM", "&Save", "Ctrl+S" },
    { ID_FILE_REVERT, "ID_FILE_REVERT", "&Revert to saved" },
    { ID_FILE_DELETE_ITEM, "ID_FILE_DELETE_ITEM", "&Delete", "", CKivIcons::Delete },
    { ID_FILE_SEND_MAIL, "ID_FILE_SEND_MAIL", "E-&mail..." },
    { ID_FILE_CLOSE_EDITOR, "ID_FILE_CLOSE_EDITOR", "&Close" },
};

} // namespace

std::span<const CCommandDef> EditorFileCommands()
{
    return kFileCommands;
}
