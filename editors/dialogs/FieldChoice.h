#pragma once

#include "platform/ui/CTwoListChooser.h"

class CFieldArray;

// What the two field-choice dialogs share of their lists of fields.
namespace FieldChoice {

// One entry per field: its name and type, the custom-field picture, and its
// field type id as the key.
QList<CTwoListChooser::Entry> Entries(const CFieldArray& fields);

// Exchanges the field of that id with the one above (or below); false when
// it has none there or is not held.
bool MoveField(CFieldArray& fields, int id, bool bUp);

} // namespace FieldChoice
