#pragma once

#include "platform/ui/CCommandDef.h"

#include <cstdint>
#include <span>

// The command ids of the explorer window: its menus, tool bar, context
// menus and accelerators. The tree and the list handle some of them.
enum ExplorerCommand {
    ID_DATASOURCE_NEW = 32771,
    ID_DATASOURCE_REMOVE = 32772,
    ID_FOLDER_NEW = 32773,
    ID_FOLDER_DELETE = 32774,
    ID_FOLDER_RENAME = 32775,
    ID_FILE_NEW_SAMPLE = 32779,
    ID_FILE_NEW_MIX = 32780,
    ID_FILE_NEW_SPEC = 32781,
    ID_FILE_NEW_SIEVE = 32782,
    ID_FILE_NEW_FLUID = 32783,
    ID_FILE_PROPERTIES = 32793,
    ID_EDIT_DELETE = 32852,
    ID_EDIT_CHOOSE_FIELDS = 32874,
    ID_EDIT_FIND = 32896,
    ID_EDIT_REFRESH = 32926,
    ID_EDIT_SELECT_ALL = 32929,
    ID_DATASOURCE_CONNECT = 32938,
    ID_DATASOURCE_DISCONNECT = 32939,
    ID_VIEW_PREFERENCES = 33011,
    ID_DATASOURCE_BACKUP = 33033,
    ID_DATASOURCE_RESTORE = 33034,
    ID_DATASOURCE_UPGRADE = 33041,
    ID_EDIT_RENAME = 33051,
    ID_HELP_UPDATE = 33053,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_MRU_FILE1 = 57616,
    ID_FILE_MRU_FILE2 = 57617,
    ID_FILE_MRU_FILE3 = 57618,
    ID_FILE_MRU_FILE4 = 57619,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_HELP_FINDER = 57667,
    ID_CONTEXT_HELP = 57669,
    ID_HELP = 57670,
    ID_DEFAULT_HELP = 57671,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
    ID_VIEW_SMALLICON = 59408,
    ID_VIEW_LARGEICON = 59409,
    ID_VIEW_LIST = 59410,
    ID_VIEW_DETAILS = 59411,
    ID_VIEW_LINEUP = 59412,
    ID_VIEW_AUTOARRANGE = 59413,
};

// The explorer's command table.
std::span<const CCommandDef> ExplorerCommands();

// The New command of an item kind (any other kind: the sample's), with the
// tool image the New button then shows and the text of the context menus'
// entry.
struct NewCommand
{
    int id;
    int image;
    const char* contextText;
};

NewCommand NewCommandFor(uint8_t kind);
