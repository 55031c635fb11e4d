#pragma once

#include <cstdint>

class QAction;
class QMenu;

// The first entry of the explorer's context menus, "&New Sample..." and
// the like for the kind, and a separator below it, put at the menu's top.
// It runs the window's New command of that kind and is enabled as that
// command is. The File > New menu's own texts ("&Mix...") would take
// letters the context menus' other entries have.
QAction* InsertContextNewEntry(QMenu& menu, QAction* command, uint8_t kind);
