#pragma once

#include "platform/CPrompter.h"

#include <QDialogButtonBox>
#include <QHash>
#include <QLocale>
#include <QPointer>
#include <QString>

class QDialog;
class QLineEdit;
class QWidget;

// Reads and checks the fields of one dialog or page. A field at fault gets
// its message (exclamation icon unless another is asked) and then the focus
// with its whole text selected (FocusField), so the dialog can stay open with
// the user at the right place and what is typed next replaces the refused
// text. Every refusal of a field goes through Refuse.
//
// Numbers are shown and typed in the user's locale, without group
// separators (CNumberText). A number field remembers the text it was filled with: while
// the user leaves that text alone, reading gives back the value exactly,
// whatever rounding the text shows. GUI thread only.
class CDialogData
{
public:
    explicit CDialogData(CPrompter& prompter);

    // The dialog's button row: OK accepts, Cancel rejects, and the buttons
    // are named "okButton", "cancelButton", "applyButton" for tests.
    static QDialogButtonBox* NewButtonBox(QDialog* dialog, QDialogButtonBox::StandardButtons buttons);

    // A float with the six significant digits it holds for sure ("33.3",
    // not the double's "33.29999923706055"); SetNumber with the float's
    // value keeps it exact while the field is untouched.
    static QString FormatSingle(float value);
    // The C library's prefix rule: blanks, a sign, digits with at most one
    // decimal separator of the locale, an exponent; whatever follows is
    // ignored ("12abc" reads 12). *ok is false, and the result 0, when no
    // digit leads or the number is out of range.
    static double ParseLeading(const QString& text, bool* ok = nullptr);

    // A cost as typed: the symbol goes first as a whole when the text starts
    // with it, then every character but the digits and the locale's decimal
    // separator (signs, blanks, group separators, other symbols); the rest
    // reads by the prefix rule, nothing at all as 0.
    static double ParseCost(const QString& text, const QString& symbol);

    // Replaces the edit's selection (or inserts at the caret) as a step of
    // its own, so that one undo takes back just this insert.
    static void InsertText(QLineEdit* edit, const QString& text);

    // Limits what can be typed and what GetText accepts.
    static void LimitText(QLineEdit* edit, int maxChars);
    // The edit's text; longer than maxChars is refused with the framework's
    // message.
    bool GetText(QLineEdit* edit, int maxChars, QString& text);

    // Fills a number field with CNumberText::Shortest's text, or with a text of the
    // dialog's own that stands for the value.
    void SetNumber(QLineEdit* edit, double value);
    void SetNumber(QLineEdit* edit, double value, const QString& shown);
    // The value the field was filled with, when its text is still the one
    // shown; false once the user changed it.
    bool GetShownNumber(const QLineEdit* edit, double& value) const;
    // The number in a field: the shown value when untouched, else the whole
    // text read in the user's locale. A text that is no finite number is
    // refused with "Please enter a number." and value is left as it was.
    bool GetNumber(QLineEdit* edit, double& value);
    // As GetNumber, for a field held as a float: a number beyond the float's
    // range ("1e308") is refused as CheckSingleRange does.
    bool GetNumber(QLineEdit* edit, float& value);
    // The number in a field as GetNumber reads it, without a message: false
    // when the text is no number.
    bool PeekNumber(const QLineEdit* edit, double& value) const;
    // A value outside min..max is refused with the framework's range message.
    bool CheckRange(QLineEdit* edit, double value, double min, double max);
    // A value beyond what a float holds is refused with the range message
    // of the float's range, its bounds shown as a float shows them; one
    // that is no finite number, as no number.
    bool CheckSingleRange(QLineEdit* edit, double value);

    // Unless the condition holds: the message, then the focus to the field.
    bool Require(bool condition, QWidget* field, unsigned messageId);
    bool Require(bool condition, QWidget* field, const QString& message,
                 CPrompter::Icon icon = CPrompter::Warning, const QString& caption = {});
    // Unless the condition holds: the message for a field that holds no
    // number ("Please enter a number."), then the focus to the field. For a
    // number within its field's range whose results would not be numbers.
    bool RequireNumber(bool condition, QWidget* field);

    // Shows the message and puts the user into the field; always false.
    bool Refuse(QWidget* field, const QString& message, CPrompter::Icon icon = CPrompter::Warning,
                const QString& caption = {});

private:
    bool RefuseOutside(QLineEdit* edit, const QString& min, const QString& max);

    struct Shown
    {
        QString text;
        double value = 0.0;
    };

    CPrompter& m_prompter;
    QHash<const QLineEdit*, Shown> m_shown;
};
