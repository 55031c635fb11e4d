#pragma once

// The framework's printing, help and bar commands in the editor windows.
// The explorer has the same ids under the same names in its own table, so
// this header stays apart from EditorCommands.h, which its tests include
// beside the explorer's.
enum EditorFrameworkCommand {
    ID_FILE_PRINT_SETUP = 57606,
    ID_HELP_FINDER = 57667,
    ID_CONTEXT_HELP = 57669,
    ID_HELP = 57670,
    ID_DEFAULT_HELP = 57671,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
};
