#pragma once

// One command of a window's table: its id, the object name of its action
// (tests find actions by it), the menu text, the shortcuts ("Ctrl+C;Ctrl+Ins",
// portable key names, empty for none), the tool image (CKivIcons::ToolImage,
// -1 for none) and whether it carries a check mark. The status prompt and
// the tool tip come from the string table under the command's id, as
// "prompt\ntip".
struct CCommandDef
{
    int id;
    const char* name;
    const char* text;
    const char* shortcuts = "";
    int image = -1;
    bool checkable = false;
};
