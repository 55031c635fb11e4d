#pragma once

#include <QString>

class CDialogData;
class CSample;
class QLineEdit;
class QWidget;

// The fields of the data-entry pages: how they are made, and how they show
// and read their numbers.
namespace WizardFields {

// A field named for tests; a read-only one only shows.
QLineEdit* NewEdit(QWidget* parent, const char* name, bool bReadOnly);

// A value as the pages show it: six significant digits in the user's locale.
QString Format(double value);
// Fills a field with Format's text; reading it back untouched gives the
// value itself, not its rounded text.
void Show(CDialogData& data, QLineEdit* edit, double value);
// The number in a field, as CDialogData::GetNumber reads it; the pages'
// fields take what a float holds, and a number beyond that is refused with
// that range.
bool Read(CDialogData& data, QLineEdit* edit, double& value);
// The number the user is typing, read as the C library reads a prefix (no
// number is 0).
double Typed(const QLineEdit* edit);
// The field's whole text selected and in view, so typing replaces it.
void SelectAll(QLineEdit* edit);

// A sieve's mass retained as the user types it: the sample takes it unless
// its sums would then be no numbers (1e308), and then holds massBefore
// again. False when the mass was not taken.
bool TakeMassRetained(CSample& sample, int sieve, double mass, double massBefore);

} // namespace WizardFields
