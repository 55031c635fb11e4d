#include "wizards/WizardFields.h"

#include "model/CSample.h"
#include "platform/CNumberText.h"
#include "platform/ui/CDialogData.h"
#include "platform/ui/FocusFirstField.h"

#include <QLineEdit>

namespace WizardFields {

QLineEdit* NewEdit(QWidget* parent, const char* name, bool bReadOnly)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(bReadOnly);
    return edit;
}

void Show(CDialogData& data, QLineEdit* edit, double value)
{
    data.SetNumber(edit, value, CNumberText::Significant(value));
}

bool Read(CDialogData& data, QLineEdit* edit, double& value)
{
    double read = 0.0;
    if (!data.GetNumber(edit, read) || !data.CheckSingleRange(edit, read))
        return false;
    value = read;
    return true;
}

double Typed(const QLineEdit* edit)
{
    return CDialogData::ParseLeading(edit->text());
}

void SelectAll(QLineEdit* edit)
{
    if (edit->isEnabled())
        FocusField(edit);
}

bool TakeMassRetained(CSample& sample, int sieve, double mass, double massBefore)
{
    sample.SetMassRetained(sieve, mass);
    if (sample.HasFiniteValues())
        return true;
    sample.SetMassRetained(sieve, massBefore);
    return false;
}

} // namespace WizardFields
