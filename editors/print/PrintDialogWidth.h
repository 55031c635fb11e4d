#pragma once

class QDialog;

// Widens the print dialog, as it shows, until each drop-down box has room
// for its every entry (the printers' names) and each field for its text
// (the output file), as far as the screen goes: with its options
// collapsed the dialog would open at its least width and cut them.
// GUI thread only.
namespace PrintDialogWidth {

void ShowFieldsWhole(QDialog& dialog);

} // namespace PrintDialogWidth
