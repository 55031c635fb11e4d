#pragma once

class QLineEdit;
class QWidget;

// Puts the user into the field: the focus, and a line edit's whole text
// selected and in view, so that what the user types replaces it. Every
// field a dialog or page sends the user to is entered this way.
void FocusField(QWidget* field);

// The first field of the container open to typing, in tab order: an
// enabled, writable line edit, or (unless bEditsOnly) an enabled combo box.
// Buttons, radio buttons and lists are passed over. Null without one.
QWidget* FirstField(QWidget* container, bool bEditsOnly = false);

// Gives the focus to FirstField (as FocusField does). False when the
// container has no such field.
bool FocusFirstField(QWidget* container);
