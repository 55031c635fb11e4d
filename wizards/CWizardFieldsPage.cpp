#include "wizards/CWizardFieldsPage.h"

#include "model/CField.h"
#include "model/CItem.h"
#include "model/CItemLists.h"
#include "platform/CPrompter.h"
#include "platform/ui/CKivIcons.h"
#include "platform/ui/CTwoListChooser.h"

#include <QDateTime>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QList<CTwoListChooser::Entry> Entries(const CFieldArray& fields)
{
    const QIcon icon = CKivIcons::ItemIcon(CKivIcons::CustomField);
    QList<CTwoListChooser::Entry> entries;
    for (int i = 0; i < fields.GetSize(); ++i) {
        const CField* field = fields.GetAt(i);
        entries.append({ { field->GetName(), field->GetTypeName() }, field->GetFieldTypeId(), icon });
    }
    return entries;
}

} // namespace

CWizardFieldsPage::CWizardFieldsPage(const QString& note, unsigned titleId, unsigned subTitleId,
                                     QWidget* parent)
    : CWizardPage(parent)
    , m_lists(new CTwoListChooser(QStringLiteral("&Available Fields:"), QStringLiteral("&Selected Fields:"),
                                  { { QStringLiteral("Field Name"), 125 }, { QStringLiteral("Type"), 50 } },
                                  true, this))
{
    SetHeader(titleId, subTitleId);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lists);
    auto* label = new QLabel(note, this);
    label->setWordWrap(true);
    layout->addWidget(label);
    connect(m_lists, &CTwoListChooser::AddRequested, this, &CWizardFieldsPage::OnAdd);
    connect(m_lists, &CTwoListChooser::RemoveRequested, this, &CWizardFieldsPage::OnRemove);
    connect(m_lists, &CTwoListChooser::MoveRequested, this, &CWizardFieldsPage::OnMove);
}

void CWizardFieldsPage::OnSetActive()
{
    FillLists();
}

void CWizardFieldsPage::FillLists()
{
    const CWaitCursor wait;
    CItem* item = Item();
    CFieldArray available = CItemLists::GetFieldTypes(item->GetDataSource(), false);
    available -= item->GetFields();
    m_lists->SetEntries(Entries(available), Entries(item->GetFields()));
}

void CWizardFieldsPage::OnAdd(const QList<int>& ids)
{
    CItem* item = Item();
    for (int id : ids) {
        const CField field = CField::LoadFieldType(item->GetDataSource(), id);
        const int i = item->AddField(field);
        if (field.GetType() == CField::Date)
            item->SetFieldDate(i, QDateTime::currentDateTime());
    }
    FillLists();
}

void CWizardFieldsPage::OnRemove(const QList<int>& ids)
{
    for (int id : ids)
        Item()->RemoveFieldById(id);
    FillLists();
}

void CWizardFieldsPage::OnMove(int id, bool bUp)
{
    CItem* item = Item();
    const int i = item->GetFields().FindById(id);
    const int j = bUp ? i - 1 : i + 1;
    if (i >= 0 && j >= 0 && j < item->GetFieldCount())
        item->SwapFields(i, j);
    FillLists();
    m_lists->SelectChosen(id);
}
