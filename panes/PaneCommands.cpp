/*
 * Defines the menu commands as one constant table and builds menu entries that stand in for them
 * under another text. The definitions have to be in a CCommandTable before AddNamedEntry can use
 * them, because it looks the command up there, borrows its icon and enabled state, and sends a
 * click back through the same table.
 */
#include "panes/PaneCommands.h"

#include "platform/ui/CCommandTable.h"
#include "platform/ui/CKivIcons.h"

#include <QAction>
#include <QMenu>

namespace {

// Each row pairs an id with its own name as a string, and shorter rows leave the trailing fields
// at their defaults. Texts need not be unique: "All &Mixes" stands for removing, locking and
// unlocking, so only the id tells such commands apart. An ampersand marks the mnemonic letter, and
// Qt shows what follows a tab in the shortcut column.
const CCommandDef kPaneCommands[] = {
    { ID_COPY_GRAPH, "ID_COPY_GRAPH", "&Copy Graph", "", CKivIcons::Copy },
    { ID_GRAPH_PAPER, "ID_GRAPH_PAPER", "Graph Pape&r", "", -1, true },
    { ID_GRAPH_CROSSHAIRS, "ID_GRAPH_CROSSHAIRS", "&Cross-hairs", "", -1, true },
    { ID_GRAPH_LINEAR, "ID_GRAPH_LINEAR", "&Linear", "", -1, true },
    { ID_GRAPH_SEMILOG, "ID_GRAPH_SEMILOG", "&Semi-Log", "", -1, true },
    { ID_SIEVE_LARGEST_FIRST, "ID_SIEVE_LARGEST_FIRST", "&Largest First", "", -1, true },
    { ID_SIEVE_SMALLEST_FIRST, "ID_SIEVE_SMALLEST_FIRST", "&Smallest First", "", -1, true },
    { ID_VIEW_PIE_CHART, "ID_VIEW_PIE_CHART", "&Pie Chart", "", CKivIcons::ShowPie, true },
    { ID_SHOW_CONSTITUENTS, "ID_SHOW_CONSTITUENTS", "Show &Constituents", "", -1, true },
    { ID_CHOOSE_SIEVES, "ID_CHOOSE_SIEVES", "C&hoose Sieves...", "", CKivIcons::ChooseSieves },
    { ID_ADD_SIEVE, "ID_ADD_SIEVE", "&Add Sieve...", "", CKivIcons::AddSieve },
    { ID_REMOVE_SIEVE, "ID_REMOVE_SIEVE", "&Remove Sieve...", "", CKivIcons::RemoveSieve },
    { ID_EDIT_MASS_RETAINED, "ID_EDIT_MASS_RETAINED", "&Edit Mass Retained..." },
    { ID_EDIT_SIEVE_SPEC, "ID_EDIT_SIEVE_SPEC", "&Edit Specification..." },
    { ID_COPY_GRADING, "ID_COPY_GRADING", "Copy &Grading" },
    { ID_EDIT_INITIAL_MASS, "ID_EDIT_INITIAL_MASS", "Edit &Initial Mass..." },
    { ID_EDIT_FLUID_CONTENT, "ID_EDIT_FLUID_CONTENT", "&Edit Fluid..." },
    { ID_EDIT_FLUID_SPEC, "ID_EDIT_FLUID_SPEC", "&Edit Fluid Specification..." },
    { ID_ADD_FLUID, "ID_ADD_FLUID", "Add &Fluid..." },
    { ID_REMOVE_FLUID, "ID_REMOVE_FLUID", "&Remove Fluid...", "", CKivIcons::Delete },
    { ID_CHOOSE_FLUIDS, "ID_CHOOSE_FLUIDS", "C&hoose Fluids..." },
    { ID_MOVE_FLUID_UP, "ID_MOVE_FLUID_UP", "Move &Up" },
    { ID_MOVE_FLUID_DOWN, "ID_MOVE_FLUID_DOWN", "Move &Down" },
    { ID_COPY_FLUIDS, "ID_COPY_FLUIDS", "Copy F&luids", "", CKivIcons::Copy },
    { ID_COPY_PIE_CHART, "ID_COPY_PIE_CHART", "Copy &Pie-Chart", "", CKivIcons::Copy },
    { ID_COPY_COSTS, "ID_COPY_COSTS", "&Copy Costs", "", CKivIcons::Copy },
    // The proportions pane's menu.
    { ID_OPEN_CONSTITUENT, "ID_OPEN_CONSTITUENT", "&Open" },
    { ID_EDIT_COLOUR, "ID_EDIT_COLOUR", "Edit &Colour..." },
    { ID_REMOVE_SAMPLE, "ID_REMOVE_SAMPLE", "&Remove Sample...", "", CKivIcons::Delete },
    { ID_REMOVE_MIX, "ID_REMOVE_MIX", "&Remove Mix...", "", CKivIcons::Delete },
    { ID_REMOVE_CONSTITUENT, "ID_REMOVE_CONSTITUENT", "&Remove Constituent...", "",
      CKivIcons::Delete },
    { ID_CHOOSE_MIXES, "ID_CHOOSE_MIXES", "Choose &Mixes..." },
    { ID_CHOOSE_SAMPLES, "ID_CHOOSE_SAMPLES", "Choose &Samples..." },
    { ID_ADD_MIX, "ID_ADD_MIX", "Add &Mix...", "", CKivIcons::NewMix },
    { ID_ADD_SAMPLE, "ID_ADD_SAMPLE", "Add &Sample...", "", CKivIcons::NewSample },
    { ID_REMOVE_ALL_UNUSED, "ID_REMOVE_ALL_UNUSED", "All &Unused" },
    { ID_REMOVE_NEARLY_UNUSED, "ID_REMOVE_NEARLY_UNUSED", "All &Nearly Unused (<1%)" },
    { ID_REMOVE_ALL_MIXES, "ID_REMOVE_ALL_MIXES", "All &Mixes" },
    { ID_REMOVE_ALL_SAMPLES, "ID_REMOVE_ALL_SAMPLES", "All &Samples" },
    { ID_REMOVE_ALL_FLUIDS, "ID_REMOVE_ALL_FLUIDS", "All &Fluids" },
    { ID_REMOVE_ALL, "ID_REMOVE_ALL", "&All" },
    // The shortcuts beside Lock All and Unlock All are menu text only.
    { ID_UNLOCK_ALL, "ID_UNLOCK_ALL", "&Unlock All\tCtrl+Shift+L" },
    { ID_LOCK_ALL, "ID_LOCK_ALL", "&Lock All\tCtrl+L" },
    { ID_UNLOCK_ALL_MIXES, "ID_UNLOCK_ALL_MIXES", "All &Mixes" },
    { ID_UNLOCK_ALL_SAMPLES, "ID_UNLOCK_ALL_SAMPLES", "All &Samples" },
    { ID_UNLOCK_ALL_FLUIDS, "ID_UNLOCK_ALL_FLUIDS", "All &Fluids" },
    { ID_LOCK_ALL_MIXES, "ID_LOCK_ALL_MIXES", "All &Mixes" },
    { ID_LOCK_ALL_SAMPLES, "ID_LOCK_ALL_SAMPLES", "All &Samples" },
    { ID_LOCK_ALL_FLUIDS, "ID_LOCK_ALL_FLUIDS", "All &Fluids" },
    { ID_FIT_TO_SPEC, "ID_FIT_TO_SPEC", "&Fit to Specification..." },
};

} // namespace

// The span refers to the static table without copying it, so it stays valid while the program
// runs.
std::span<const CCommandDef> PaneCommands()
{
    return kPaneCommands;
}

// A separate action is made so that the command keeps its own text wherever else it is shown. The
// menu owns the entry, which goes when the menu does.
QAction* AddNamedEntry(QMenu& menu, CCommandTable& commands, int id, const QString& text)
{
    // The id must already be in the table, since the result is used unchecked.
    QAction* command = commands.Action(id);
    QAction* entry = menu.addAction(command->icon(), text);
    // Icon and enabled state are copied once; later changes to the command do not reach this
    // entry, so it suits a menu built just before it is shown.
    entry->setEnabled(command->isEnabled());
    // With the command as context, Qt drops the connection when either action is destroyed. The id
    // is captured by value, but the table by reference, so it must outlive the connection.
    QObject::connect(entry, &QAction::triggered, command, [&commands, id] { commands.Execute(id); });
    return entry;
}
