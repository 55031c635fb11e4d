#include "editors/EditorCommands.h"
#include "editors/EditorFrameworkCommands.h"

#include "panes/PaneCommands.h"
#include "platform/ui/CKivIcons.h"

#include <algorithm>
#include <vector>

namespace {

const CCommandDef kEditorCommands[] = {
    { ID_FILE_SAVE_ITEM, "ID_FILE_SAVE_ITEM", "&Save", "Ctrl+S", CKivIcons::Save },
    { ID_FILE_REVERT, "ID_FILE_REVERT", "&Revert to saved..." },
    { ID_FILE_DELETE_ITEM, "ID_FILE_DELETE_ITEM", "&Delete...", "", CKivIcons::Delete },
    { ID_FILE_EXPORT, "ID_FILE_EXPORT", "Export to &File...", "", CKivIcons::ExportFile },
    { ID_FILE_SEND_MAIL, "ID_FILE_SEND_MAIL", "E-&mail...", "", CKivIcons::Email },
    { ID_FILE_CHOOSE_FIELDS, "ID_FILE_CHOOSE_FIELDS", "Choose Fie&lds...", "",
      CKivIcons::ChooseFields },
    { ID_FILE_PRINT, "ID_FILE_PRINT", "&Print...", "Ctrl+P", CKivIcons::Print },
    { ID_FILE_PRINT_PREVIEW, "ID_FILE_PRINT_PREVIEW", "Print Pre&view", "",
      CKivIcons::PrintPreview },
    { ID_FILE_PRINT_SETUP, "ID_FILE_PRINT_SETUP", "Print Se&tup..." },
    { ID_FILE_CLOSE_EDITOR, "ID_FILE_CLOSE_EDITOR", "&Close\tAlt+F4" },
    { ID_CHOOSE_SPECS, "ID_CHOOSE_SPECS", "Choose &Specifications...", "",
      CKivIcons::ChooseSpecs },
    { ID_ADD_SPEC, "ID_ADD_SPEC", "Add &Specification...", "", CKivIcons::AddSpec },
    { ID_REMOVE_SPEC, "ID_REMOVE_SPEC", "&Remove Specification", "", CKivIcons::RemoveSpec },
    { ID_VIEW_TOOLBAR, "ID_VIEW_TOOLBAR", "&Toolbar", "", -1, true },
    { ID_VIEW_STATUS_BAR, "ID_VIEW_STATUS_BAR", "&Status Bar", "", -1, true },
    { ID_VIEW_FLUIDS, "ID_VIEW_FLUIDS", "&Fluids", "", CKivIcons::ShowFluids, true },
    { ID_VIEW_GRADING, "ID_VIEW_GRADING", "&Grading", "", CKivIcons::ShowGrading, true },
    { ID_VIEW_SPEC_FLUIDS, "ID_VIEW_SPEC_FLUIDS", "&Fluids", "", CKivIcons::ShowFluids, true },
    { ID_VIEW_SPEC_GRADING, "ID_VIEW_SPEC_GRADING", "&Grading", "", CKivIcons::ShowGrading,
      true },
    { ID_CONTEXT_HELP, "ID_CONTEXT_HELP", "What's &This?", "Shift+F1", CKivIcons::WhatsThis },
    { ID_HELP_INDEX, "ID_HELP_INDEX", "Index" },
    { ID_HELP_FINDER, "ID_HELP_FINDER", "Help Topics\tF1", "", CKivIcons::HelpTopics },
    { ID_HELP, "ID_HELP", "Help", "F1" },
    { ID_DEFAULT_HELP, "ID_DEFAULT_HELP", "Help" },
    { ID_WINDOW_EXPLORER, "ID_WINDOW_EXPLORER", "&Explorer" },
    { ID_VIEW_MIX_FLUIDS, "ID_VIEW_MIX_FLUIDS", "&Fluids", "", CKivIcons::ShowFluids, true },
    { ID_VIEW_MIX_GRADING, "ID_VIEW_MIX_GRADING", "&Grading", "", CKivIcons::ShowGrading, true },
    { ID_VIEW_PROPORTIONS, "ID_VIEW_PROPORTIONS", "P&roportions", "", CKivIcons::ShowProportions,
      true },
    { ID_VIEW_COSTS, "ID_VIEW_COSTS", "&Cost Analysis", "", CKivIcons::ShowCosts, true },
};

const EditorToolImage kToolImages[] = {
    { ID_ADD_FLUID, CKivIcons::AddFluid },
    { ID_REMOVE_FLUID, CKivIcons::DeleteFluid },
    { ID_MOVE_FLUID_UP, CKivIcons::MoveFluidUp },
    { ID_MOVE_FLUID_DOWN, CKivIcons::MoveFluidDown },
    { ID_CHOOSE_FLUIDS, CKivIcons::ChooseFluids },
    // The mix editor's.
    { ID_ADD_SAMPLE, CKivIcons::AddSample },
    { ID_ADD_MIX, CKivIcons::AddMix },
    { ID_REMOVE_CONSTITUENT, CKivIcons::RemoveConstituent },
    { ID_CHOOSE_SAMPLES, CKivIcons::ChooseSamples },
    { ID_CHOOSE_MIXES, CKivIcons::ChooseMixes },
    { ID_FIT_TO_SPEC, CKivIcons::FitToSpec },
    { ID_SHOW_CONSTITUENTS, CKivIcons::ConstituentDetails },
};

} // namespace

std::span<const EditorToolImage> EditorToolImages()
{
    return kToolImages;
}

std::span<const CCommandDef> EditorCommands()
{
    static const std::vector<CCommandDef> commands = [] {
        std::vector<CCommandDef> all(std::begin(kEditorCommands), std::end(kEditorCommands));
        // A command both tables know is made once, as the editors define it.
        for (const CCommandDef& def : PaneCommands())
            if (std::none_of(all.begin(), all.end(), [&](const CCommandDef& d) { return d.id == def.id; }))
                all.push_back(def);
        return all;
    }();
    return commands;
}
