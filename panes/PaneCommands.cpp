#include "panes/PaneCommands.h"

#include "platform/ui/CKivIcons.h"

namespace {

const CCommandDef kPaneCommands[] = {
    { ID_COPY_GRAPH, "ID_COPY_GRAPH", "&Copy Graph", "", CKivIcons::Copy },
    { ID_GRAPH_PAPER, "ID_GRAPH_PAPER", "&Graph Paper", "", -1, true },
    { ID_GRAPH_CROSSHAIRS, "ID_GRAPH_CROSSHAIRS", "C&ross-hairs", "", -1, true },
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
    { ID_CHOOSE_FLUIDS, "ID_CHOOSE_FLUIDS", "Choose F&luids..." },
    { ID_MOVE_FLUID_UP, "ID_MOVE_FLUID_UP", "Move &Up" },
    { ID_MOVE_FLUID_DOWN, "ID_MOVE_FLUID_DOWN", "Move &Down" },
    { ID_COPY_FLUIDS, "ID_COPY_FLUIDS", "Copy F&luids", "", CKivIcons::Copy },
    { ID_VIEW_BREAKDOWN, "ID_VIEW_BREAKDOWN", "&Breakdown", "", -1, true },
    { ID_VIEW_PARTICLE_SIZE, "ID_VIEW_PARTICLE_SIZE", "&Particle Size", "", -1, true },
    { ID_VIEW_MIX_PROPORTIONS, "ID_VIEW_MIX_PROPORTIONS", "&Mix Proportions", "", -1, true },
    { ID_COPY_PIE_CHART, "ID_COPY_PIE_CHART", "Copy &Pie-Chart", "", CKivIcons::Copy },
    { ID_COPY_COSTS, "ID_COPY_COSTS", "&Copy Costs", "", CKivIcons::Copy },
};

} // namespace

std::span<const CCommandDef> PaneCommands()
{
    return kPaneCommands;
}
