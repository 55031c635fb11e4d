#pragma once

#include "platform/ui/CDialogData.h"

#include <QList>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QWidget;

// How the value dialogs exchange their members with their fields. Masses
// are doubles; percentages are floats and show the digits of the float, so
// a value handed back untouched is the value handed in. Radio groups are
// QButtonGroups whose ids count from 0; -1 is no button chosen.
namespace DialogValues {

inline void Show(CDialogData& data, QLineEdit* edit, double value)
{
    data.SetNumber(edit, value);
}

inline void Show(CDialogData& data, QLineEdit* edit, float value)
{
    data.SetNumber(edit, double(value), CDialogData::FormatSingle(value));
}

// The field's number into the member; a text that is no number, or no
// number the member can hold, is refused (message, focus) and the member
// kept.
template <class T>
bool Read(CDialogData& data, QLineEdit* edit, T& member)
{
    T value = 0;
    if (!data.GetNumber(edit, value))
        return false;
    member = value;
    return true;
}

// As Read, and refused outside 0 to 100; a number too large for the
// member is told that range too, the field's own.
template <class T>
bool ReadPercent(CDialogData& data, QLineEdit* edit, T& member)
{
    double read = 0.0;
    if (!data.GetNumber(edit, read) || !data.CheckRange(edit, read, 0.0, 100.0))
        return false;
    member = T(read);
    return true;
}

// As Read, and a value below 0 refused with message.
template <class T>
bool ReadNotNegative(CDialogData& data, QLineEdit* edit, T& member, const QString& message)
{
    T value = 0;
    if (!data.GetNumber(edit, value) || !data.Require(value >= 0, edit, message))
        return false;
    member = value;
    return true;
}

// Checks the button of that id; -1 checks none.
void ShowRadio(QButtonGroup* group, int id);

struct Radio
{
    QString text;
    QString name; // object name, for tests
};

// Radio buttons with ids 0, 1, ... in order, owned by parent; laying them
// out is the caller's.
QButtonGroup* NewRadioGroup(QWidget* parent, const QList<Radio>& radios);

// A group box holding the buttons one below the other.
QGroupBox* NewRadioBox(const QString& title, const QList<Radio>& radios, QButtonGroup** group,
                       QWidget* parent);

// A number field as the dialogs' templates draw it: narrow, and
// right-aligned where asked.
QLineEdit* NewNumberEdit(const QString& name, bool bRightAligned, QWidget* parent);

} // namespace DialogValues
