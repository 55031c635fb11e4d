#pragma once

#include "platform/ui/CCommandDef.h"

#include <span>

// The command ids of the editor windows; one table serves every kind, and a
// command that an editor does not handle stays disabled there.
enum EditorCommand {
    ID_FILE_SAVE_ITEM = 122,
    ID_EDIT_INITIAL_MASS = 1213,
    ID_EDIT_FLUID_CONTENT = 1215,
    ID_CHOOSE_SPECS = 32839,
    ID_ADD_SPEC = 32841,
    ID_REMOVE_SPEC = 32842,
    ID_EDIT_FLUID_SPEC = 32844,
    ID_FILE_DELETE_ITEM = 32852,
    ID_ADD_FLUID = 32868,
    ID_DELETE_FLUID = 32869,
    ID_CHOOSE_FLUIDS = 32870,
    ID_MOVE_FLUID_UP = 32872,
    ID_MOVE_FLUID_DOWN = 32873,
    ID_FILE_CHOOSE_FIELDS = 32874,
    ID_FILE_CLOSE_EDITOR = 32900,
    ID_FILE_REVERT = 32989,
    ID_VIEW_FLUIDS = 33054,
    ID_VIEW_GRADING = 33055,
    ID_VIEW_SPEC_FLUIDS = 33059,
    ID_VIEW_SPEC_GRADING = 33060,
    ID_COPY_FLUIDS = 33078,
    ID_COPY_PIE_CHART = 33080,
    ID_FILE_EXPORT = 57603,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_FILE_SEND_MAIL = 57612,
    ID_HELP_INDEX = 57666,
    ID_HELP_FINDER = 57667,
    ID_CONTEXT_HELP = 57669,
    ID_HELP = 57670,
    ID_DEFAULT_HELP = 57671,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
};

// A separator in the id lists of menus and tool bars.
inline constexpr int kMenuSeparator = 0;

// Every command of an editor window's table: the editors' own, then those
// of the grading view's and the panes' menus.
std::span<const CCommandDef> EditorCommands();
