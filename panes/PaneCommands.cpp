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
};

} // namespace

std::span<const CCommandDef> PaneCommands()
{
    return kPaneCommands;
}
