#include "wizards/CWizardNamePage.h"

#include "model/CItem.h"
#include "platform/CPrompter.h"
#include "platform/ui/CDialogData.h"
#include "res/StringTable.h"
#include "wizards/CWizardSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kMaxName = 254;

} // namespace

CWizardNamePage::CWizardNamePage(const QString& intro, unsigned emptyMessageId, unsigned titleId,
                                 unsigned subTitleId, QWidget* parent)
    : CWizardPage(parent)
    , m_edit(new QLineEdit(this))
    , m_layout(new QVBoxLayout(this))
    , m_nEmptyMessage(emptyMessageId)
{
    SetHeader(titleId, subTitleId);
    m_edit->setObjectName(QStringLiteral("nameEdit"));
    CDialogData::LimitText(m_edit, kMaxName);
    auto* label = new QLabel(QStringLiteral("&Name:"), this);
    label->setBuddy(m_edit);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_edit, 1);
    m_layout->addWidget(new QLabel(intro, this));
    m_layout->addLayout(row);
    m_layout->addStretch();
}

void CWizardNamePage::AddBelowName(QWidget* widget)
{
    m_layout->insertWidget(m_layout->count() - 1, widget);
}

bool CWizardNamePage::validatePage()
{
    CDialogData data(CPrompter::Get());
    QString name;
    if (!data.GetText(m_edit, kMaxName, name))
        return false;
    if (!data.Require(!name.isEmpty(), m_edit, CStringTable::Load(m_nEmptyMessage), CPrompter::Warning,
                      Sheet()->Caption()))
        return false;
    Item()->SetName(name);
    return NameTaken();
}
