#include "platform/ui/CDialogData.h"

#include "platform/CNumberText.h"
#include "platform/ui/FocusFirstField.h"
#include "res/StringTable.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <limits>

namespace {

// The framework's messages for fields it cannot read.
constexpr unsigned kEnterNumber = 61715;
constexpr unsigned kEnterNumberBetween = 61716;
constexpr unsigned kEnterNoMoreChars = 61717;

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

CDialogData::CDialogData(CPrompter& prompter)
    : m_prompter(prompter)
{
}

QDialogButtonBox* CDialogData::NewButtonBox(QDialog* dialog,
                                           QDialogButtonBox::StandardButtons buttons)
{
    auto* box = new QDialogButtonBox(buttons);
    const struct
    {
        QDialogButtonBox::StandardButton button;
        const char* name;
    } names[] = {
        { QDialogButtonBox::Ok, "okButton" },
        { QDialogButtonBox::Cancel, "cancelButton" },
        { QDialogButtonBox::Apply, "applyButton" },
    };
    for (const auto& named : names)
        if (QPushButton* button = box->button(named.button))
            button->setObjectName(QLatin1String(named.name));
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

QString CDialogData::FormatSingle(float value)
{
    // Six significant digits, all a float holds for sure; shown as
    // CNumberText::Shortest shows that decimal (100, not 1E+02).
    return CNumberText::Shortest(QLocale::c().toDouble(QLocale::c().toString(double(value), 'g', 6)));
}

double CDialogData::ParseLeading(const QString& text, bool* ok)
{
    const QLocale locale = CNumberText::Locale();
    const QString point = locale.decimalPoint();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i].isSpace())
        ++i;
    // Rebuilt in the C locale's form, which the standard parser reads.
    QString number;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        number += text[i++];
    bool digits = false;
    for (; i < n && IsDigit(text[i]); ++i, digits = true)
        number += text[i];
    if (QStringView(text).mid(i).startsWith(point)) {
        number += u'.';
        for (i += point.size(); i < n && IsDigit(text[i]); ++i, digits = true)
            number += text[i];
    }
    if (digits && i + 1 < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        QString exponent = QStringLiteral("e");
        if (text[j] == u'+' || text[j] == u'-')
            exponent += text[j++];
        if (j < n && IsDigit(text[j])) {
            for (; j < n && IsDigit(text[j]); ++j)
                exponent += text[j];
            number += exponent;
        }
    }
    bool read = false;
    const double value = digits ? QLocale::c().toDouble(number, &read) : 0.0;
    read = read && std::isfinite(value);
    if (ok)
        *ok = read;
    return read ? value : 0.0;
}

double CDialogData::ParseCost(const QString& text, const QString& symbol)
{
    const QString point = CNumberText::Locale().decimalPoint();
    QStringView rest(text);
    rest = rest.trimmed();
    if (!symbol.isEmpty() && rest.startsWith(symbol))
        rest = rest.mid(symbol.size());
    QString kept;
    for (qsizetype i = 0; i < rest.size();) {
        if (IsDigit(rest[i])) {
            kept += rest[i++];
        } else if (rest.mid(i).startsWith(point)) {
            kept += point;
            i += point.size();
        } else {
            ++i;
        }
    }
    return ParseLeading(kept);
}

void CDialogData::InsertText(QLineEdit* edit, const QString& text)
{
    // The edit closes its current undo step when the caret moves, so the
    // caret steps aside and back before the insert; else undo would also
    // take back what was typed just before.
    const int caret = edit->cursorPosition();
    const int start = edit->hasSelectedText() ? edit->selectionStart() : caret;
    const int end = start + int(edit->selectedText().size());
    int aside = caret == start ? end : start;
    if (aside == caret)
        aside = caret > 0 ? caret - 1 : caret + 1;
    if (aside <= edit->text().size()) {
        edit->setCursorPosition(aside);
        if (end > start)
            edit->setSelection(caret == start ? end : start, caret == start ? start - end : end - start);
        else
            edit->setCursorPosition(caret);
    }
    edit->insert(text);
}

void CDialogData::LimitText(QLineEdit* edit, int maxChars)
{
    edit->setMaxLength(maxChars);
}

bool CDialogData::GetText(QLineEdit* edit, int maxChars, QString& text)
{
    const QString typed = edit->text();
    if (typed.size() > maxChars)
        return Refuse(edit, CStringTable::Format(kEnterNoMoreChars, { QString::number(maxChars) }));
    text = typed;
    return true;
}

void CDialogData::SetNumber(QLineEdit* edit, double value)
{
    SetNumber(edit, value, CNumberText::Shortest(value));
}

void CDialogData::SetNumber(QLineEdit* edit, double value, const QString& shown)
{
    edit->setText(shown);
    m_shown.insert(edit, Shown{ shown, value });
}

bool CDialogData::GetShownNumber(const QLineEdit* edit, double& value) const
{
    const auto found = m_shown.constFind(edit);
    if (found == m_shown.constEnd() || found->text != edit->text())
        return false;
    value = found->value;
    return true;
}

bool CDialogData::PeekNumber(const QLineEdit* edit, double& value) const
{
    if (GetShownNumber(edit, value))
        return true;
    bool ok = false;
    const double read = CNumberText::Locale().toDouble(edit->text().trimmed(), &ok);
    if (!ok || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

bool CDialogData::GetNumber(QLineEdit* edit, double& value)
{
    return PeekNumber(edit, value) || Refuse(edit, CStringTable::Load(kEnterNumber));
}

bool CDialogData::GetNumber(QLineEdit* edit, float& value)
{
    double read = 0.0;
    if (!GetNumber(edit, read))
        return false;
    if (!CheckSingleRange(edit, read))
        return false;
    value = float(read);
    return true;
}

bool CDialogData::CheckRange(QLineEdit* edit, double value, double min, double max)
{
    return (value >= min && value <= max)
        || RefuseOutside(edit, CNumberText::Shortest(min), CNumberText::Shortest(max));
}

bool CDialogData::CheckSingleRange(QLineEdit* edit, double value)
{
    constexpr float kLargest = std::numeric_limits<float>::max();
    if (!std::isfinite(value))
        return RequireNumber(false, edit);
    return std::abs(value) <= double(kLargest) || RefuseOutside(edit, FormatSingle(-kLargest), FormatSingle(kLargest));
}

bool CDialogData::RefuseOutside(QLineEdit* edit, const QString& min, const QString& max)
{
    return Refuse(edit, CStringTable::Format(kEnterNumberBetween, { min, max }));
}

bool CDialogData::Require(bool condition, QWidget* field, unsigned messageId)
{
    return condition || Refuse(field, CStringTable::Load(messageId));
}

bool CDialogData::Require(bool condition, QWidget* field, const QString& message, CPrompter::Icon icon,
                          const QString& caption)
{
    return condition || Refuse(field, message, icon, caption);
}

bool CDialogData::RequireNumber(bool condition, QWidget* field)
{
    return condition || Refuse(field, CStringTable::Load(kEnterNumber));
}

bool CDialogData::Refuse(QWidget* field, const QString& message, CPrompter::Icon icon, const QString& caption)
{
    m_prompter.MessageBox(message, CPrompter::OK, icon, caption);
    FocusField(field);
    return false;
}
