#include "shell/ExplorerCommands.h"

#include "platform/ui/CKivIcons.h"

namespace {

const CCommandDef kCommands[] = {
    { ID_FILE_NEW_SAMPLE, "ID_FILE_NEW_SAMPLE", "&Sample...", "", CKivIcons::NewSample },
    { ID_FILE_NEW_MIX, "ID_FILE_NEW_MIX", "&Mix...", "", CKivIcons::NewMix },
    { ID_FILE_NEW_SPEC, "ID_FILE_NEW_SPEC", "S&pecification...", "", CKivIcons::NewSpecification },
    { ID_FILE_NEW_FLUID, "ID_FILE_NEW_FLUID", "&Fluid...", "", CKivIcons::NewFluid },
    { ID_FILE_NEW_SIEVE, "ID_FILE_NEW_SIEVE", "Sie&ve...", "", CKivIcons::NewSieve },
    { ID_FILE_OPEN, "ID_FILE_OPEN", "&Open File...", "Ctrl+O", CKivIcons::OpenFile },
    { ID_FILE_CLOSE, "ID_FILE_CLOSE", "&Close", "Alt+F4" },
    { ID_FILE_PRINT_SETUP, "ID_FILE_PRINT_SETUP", "P&rint Setup..." },
    { ID_FILE_PROPERTIES, "ID_FILE_PROPERTIES", "Propert&ies", "", CKivIcons::Properties },
    { ID_FILE_MRU_FILE1, "ID_FILE_MRU_FILE1", "Recent File" },
    { ID_FILE_MRU_FILE2, "ID_FILE_MRU_FILE2", "Recent File" },
    { ID_FILE_MRU_FILE3, "ID_FILE_MRU_FILE3", "Recent File" },
    { ID_FILE_MRU_FILE4, "ID_FILE_MRU_FILE4", "Recent File" },
    { ID_APP_EXIT, "ID_APP_EXIT", "E&xit" },
    { ID_EDIT_CUT, "ID_EDIT_CUT", "Cu&t", "Ctrl+X;Shift+Del", CKivIcons::Cut },
    { ID_EDIT_COPY, "ID_EDIT_COPY", "&Copy", "Ctrl+C;Ctrl+Ins", CKivIcons::Copy },
    { ID_EDIT_PASTE, "ID_EDIT_PASTE", "&Paste", "Ctrl+V;Shift+Ins", CKivIcons::Paste },
    { ID_EDIT_DELETE, "ID_EDIT_DELETE", "&Delete", "Del", CKivIcons::Delete },
    { ID_EDIT_RENAME, "ID_EDIT_RENAME", "Rena&me", "F2", CKivIcons::Rename },
    { ID_EDIT_SELECT_ALL, "ID_EDIT_SELECT_ALL", "Select &All", "Ctrl+A" },
    { ID_EDIT_CHOOSE_FIELDS, "ID_EDIT_CHOOSE_FIELDS", "C&hoose Fields...", "", CKivIcons::ChooseFields },
    { ID_EDIT_REFRESH, "ID_EDIT_REFRESH", "&Refresh", "F5", CKivIcons::Refresh },
    { ID_EDIT_FIND, "ID_EDIT_FIND", "Find", "Ctrl+F" },
    { ID_EDIT_UNDO, "ID_EDIT_UNDO", "Undo", "Alt+Backspace" },
    { ID_VIEW_TOOLBAR, "ID_VIEW_TOOLBAR", "&Toolbar", "", -1, true },
    { ID_VIEW_STATUS_BAR, "ID_VIEW_STATUS_BAR", "&Status Bar", "", -1, true },
    { ID_VIEW_LARGEICON, "ID_VIEW_LARGEICON", "Lar&ge Icons", "", -1, true },
    { ID_VIEW_SMALLICON, "ID_VIEW_SMALLICON", "S&mall Icons", "", -1, true },
    { ID_VIEW_LIST, "ID_VIEW_LIST", "&List", "", -1, true },
    { ID_VIEW_DETAILS, "ID_VIEW_DETAILS", "&Details", "", -1, true },
    { ID_VIEW_LINEUP, "ID_VIEW_LINEUP", "Arrange Icons" },
    { ID_VIEW_AUTOARRANGE, "ID_VIEW_AUTOARRANGE", "Auto Arrange" },
    { ID_VIEW_PREFERENCES, "ID_VIEW_PREFERENCES", "&Preferences..." },
    { ID_DATASOURCE_NEW, "ID_DATASOURCE_NEW", "&New Datasource..." },
    { ID_DATASOURCE_REMOVE, "ID_DATASOURCE_REMOVE", "&Remove Datasource" },
    { ID_DATASOURCE_CONNECT, "ID_DATASOURCE_CONNECT", "&Connect", "", CKivIcons::Connect },
    { ID_DATASOURCE_DISCONNECT, "ID_DATASOURCE_DISCONNECT", "&Disconnect", "", CKivIcons::Disconnect },
    { ID_FOLDER_NEW, "ID_FOLDER_NEW", "&New Folder" },
    { ID_FOLDER_DELETE, "ID_FOLDER_DELETE", "&Delete Folder" },
    { ID_FOLDER_RENAME, "ID_FOLDER_RENAME", "&Rename Folder" },
    { ID_DATASOURCE_BACKUP, "ID_DATASOURCE_BACKUP", "&Backup to File..." },
    { ID_DATASOURCE_RESTORE, "ID_DATASOURCE_RESTORE", "R&estore from File..." },
    { ID_DATASOURCE_UPGRADE, "ID_DATASOURCE_UPGRADE", "&Upgrade" },
    { ID_HELP_FINDER, "ID_HELP_FINDER", "&Help Topics", "", CKivIcons::HelpTopics },
    { ID_CONTEXT_HELP, "ID_CONTEXT_HELP", "&What's This?", "Shift+F1", CKivIcons::WhatsThis },
    { ID_HELP, "ID_HELP", "Help", "F1" },
    { ID_DEFAULT_HELP, "ID_DEFAULT_HELP", "Help" },
    { ID_HELP_UPDATE, "ID_HELP_UPDATE", "&Update Kiv..." },
    { ID_APP_ABOUT, "ID_APP_ABOUT", "&About Kiv..." },
};

} // namespace

std::span<const CCommandDef> ExplorerCommands()
{
    return kCommands;
}

NewCommand NewCommandFor(uint8_t kind)
{
    switch (kind) {
    case 2: return { ID_FILE_NEW_MIX, CKivIcons::NewMix, "&New Mix..." };
    case 3: return { ID_FILE_NEW_SPEC, CKivIcons::NewSpecification, "&New Specification..." };
    case 4: return { ID_FILE_NEW_FLUID, CKivIcons::NewFluid, "&New Fluid..." };
    case 5: return { ID_FILE_NEW_SIEVE, CKivIcons::NewSieve, "&New Sieve..." };
    }
    return { ID_FILE_NEW_SAMPLE, CKivIcons::NewSample, "&New Sample..." };
}
