#include "wizards/CWizardPage.h"

#include "res/StringTable.h"
#include "wizards/CWizardSheet.h"

CWizardPage::CWizardPage(QWidget* parent)
    : QWizardPage(parent)
{
}

CItem* CWizardPage::Item() const
{
    CWizardSheet* sheet = Sheet();
    return sheet ? sheet->GetItem() : nullptr;
}

CWizardSheet* CWizardPage::Sheet() const
{
    return qobject_cast<CWizardSheet*>(wizard());
}

void CWizardPage::SetHeader(unsigned titleId, unsigned subTitleId)
{
    setTitle(CStringTable::Load(titleId));
    setSubTitle(CStringTable::Load(subTitleId));
}
