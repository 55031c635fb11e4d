#pragma once

#include "platform/ui/CCommandDef.h"

#include <span>

class CCommandTable;
class QAction;
class QMenu;
class QString;

// The commands of the grading view's and the panes' menus. They are the
// editor window's commands (its table holds them); the view and the panes
// handle the graph-style and copy ones, the editors the others.
enum PaneCommand {
    ID_EDIT_MASS_RETAINED = 1214,
    ID_CHOOSE_SIEVES = 32838,
    ID_EDIT_SIEVE_SPEC = 32843,
    ID_ADD_SIEVE = 32861,
    ID_REMOVE_SIEVE = 32862,
    ID_VIEW_PIE_CHART = 32867,
    ID_GRAPH_LINEAR = 32882,
    ID_GRAPH_SEMILOG = 32883,
    ID_GRAPH_CROSSHAIRS = 32884,
    ID_GRAPH_PAPER = 32885,
    ID_SHOW_CONSTITUENTS = 32907,
    ID_SIEVE_LARGEST_FIRST = 32992,
    ID_SIEVE_SMALLEST_FIRST = 32993,
    ID_COPY_GRAPH = 33077,
    ID_COPY_GRADING = 33079,

    // The fluid panes' menus.
    ID_EDIT_INITIAL_MASS = 1213,
    ID_EDIT_FLUID_CONTENT = 1215,
    ID_EDIT_FLUID_SPEC = 32844,
    ID_ADD_FLUID = 32868,
    ID_REMOVE_FLUID = 32869,
    ID_CHOOSE_FLUIDS = 32870,
    ID_MOVE_FLUID_UP = 32872,
    ID_MOVE_FLUID_DOWN = 32873,
    ID_COPY_FLUIDS = 33078,
    // The pie chart's and the cost pane's copies.
    ID_COPY_PIE_CHART = 33080,
    ID_COPY_COSTS = 33084,
    // The proportions pane's menu: the entries naming the selected
    // constituent, then the mix's constituent, lock and fit commands.
    ID_OPEN_CONSTITUENT = 32875,
    ID_EDIT_COLOUR = 32880,
    ID_REMOVE_SAMPLE = 32849,
    ID_REMOVE_MIX = 32850,
    ID_REMOVE_CONSTITUENT = 33008,
    ID_CHOOSE_SAMPLES = 33000,
    ID_CHOOSE_MIXES = 33001,
    ID_ADD_SAMPLE = 32847,
    ID_ADD_MIX = 32848,
    ID_REMOVE_ALL = 32920,
    ID_REMOVE_ALL_MIXES = 32921,
    ID_REMOVE_ALL_SAMPLES = 32922,
    ID_REMOVE_ALL_FLUIDS = 32923,
    ID_REMOVE_ALL_UNUSED = 32924,
    ID_REMOVE_NEARLY_UNUSED = 33009,
    ID_LOCK_ALL = 32909,
    ID_LOCK_ALL_MIXES = 32910,
    ID_LOCK_ALL_SAMPLES = 32911,
    ID_LOCK_ALL_FLUIDS = 32912,
    ID_UNLOCK_ALL = 32913,
    ID_UNLOCK_ALL_MIXES = 32914,
    ID_UNLOCK_ALL_SAMPLES = 32915,
    ID_UNLOCK_ALL_FLUIDS = 32916,
    ID_FIT_TO_SPEC = 1202,
};

// The view's and the grids' commands, for the editor's table.
std::span<const CCommandDef> PaneCommands();

// An entry of a pane's menu with a text of its own (naming what it acts
// on) that runs the editor's command id, enabled as the command is.
QAction* AddNamedEntry(QMenu& menu, CCommandTable& commands, int id, const QString& text);
