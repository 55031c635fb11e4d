#pragma once

#include "platform/ui/CCommandDef.h"

#include <span>

// The command ids of the editor windows; one table serves every kind, and a
// command that an editor does not handle stays disabled there.
enum EditorCommand {
    ID_FILE_SAVE_ITEM = 122,
    ID_CHOOSE_SPECS = 32839,
    ID_ADD_SPEC = 32841,
    ID_REMOVE_SPEC = 32842,
    ID_FILE_DELETE_ITEM = 32852,
    ID_FILE_CHOOSE_FIELDS = 32874,
    ID_FILE_CLOSE_EDITOR = 32900,
    ID_FILE_REVERT = 32989,
    ID_VIEW_FLUIDS = 33054,
    ID_VIEW_GRADING = 33055,
    ID_VIEW_SPEC_FLUIDS = 33059,
    ID_VIEW_SPEC_GRADING = 33060,
    ID_FILE_EXPORT = 57603,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_FILE_SEND_MAIL = 57612,
    ID_HELP_INDEX = 57666,
    ID_WINDOW_EXPLORER = 33120,
    // The mix editor's pane toggles.
    ID_VIEW_MIX_FLUIDS = 33056,
    ID_VIEW_MIX_GRADING = 33057,
    ID_VIEW_PROPORTIONS = 33058,
    ID_VIEW_COSTS = 33074,
};

// A separator in the id lists of menus and tool bars.
inline constexpr int kMenuSeparator = 0;

// Every command of an editor window's table: the editors' own, then those
// of the grading view's and the panes' menus.
std::span<const CCommandDef> EditorCommands();

// The tool bar images of the panes' commands, which their menus show
// without: { command id, CKivIcons::ToolImage }.
struct EditorToolImage
{
    int id;
    int image;
};
std::span<const EditorToolImage> EditorToolImages();
