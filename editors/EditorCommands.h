#pragma once

#include "platform/ui/CCommandDef.h"

#include <span>

// The command ids of the editor windows that every editor has; the editors
// of each kind add theirs.
enum EditorCommand {
    ID_FILE_SAVE_ITEM = 122,
    ID_FILE_DELETE_ITEM = 32852,
    ID_FILE_CLOSE_EDITOR = 32900,
    ID_FILE_REVERT = 32989,
    ID_FILE_SEND_MAIL = 57612,
    ID_WINDOW_EXPLORER = 33120,
};

// The base commands of every editor's File menu, in menu order.
std::span<const CCommandDef> EditorFileCommands();
// The Window menu's: the explorer brought back.
std::span<const CCommandDef> EditorWindowCommands();
// Every command of an editor window's table: the File and Window menus',
// then those of the grading view's and the grading grids' menus.
std::span<const CCommandDef> EditorCommands();
