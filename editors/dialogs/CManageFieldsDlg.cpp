/*
 * Edits an item's field list on a copy, m_arrFields, and writes it back on OK. SetItem must come
 * first, because FillLists and accept reach through m_pItem, which starts as null; the item is not
 * owned and has to outlive that use. The chooser only reports requests: each handler changes the
 * copy and has FillLists rebuild both lists from it. Cancel therefore leaves the item's fields as
 * they were.
 */
#include "editors/dialogs/CManageFieldsDlg.h"

#include "editors/dialogs/FieldChoice.h"
#include "model/CItem.h"
#include "model/CItemLists.h"
#include "platform/CPrompter.h"
#include "platform/ui/CContextHelp.h"
#include "platform/ui/CHelpViewer.h"
#include "platform/ui/CDialogData.h"
#include "platform/ui/CTwoListChooser.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QVBoxLayout>

CManageFieldsDlg::CManageFieldsDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("manageFieldsDialog"));
    CContextHelp::SetHelpId(this, CHelpViewer::kHelpResourceBase + 196);
    setWindowTitle(tr("Choose Fields"));
    m_lists = new CTwoListChooser(tr("&Available Fields:"), tr("&Selected Fields:"),
                                  { { tr("Field Name"), 125 }, { tr("Type"), 50 } }, true, this);
    QDialogButtonBox* buttons =
        CDialogData::NewButtonBox(this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lists);
    layout->addWidget(buttons);
    connect(m_lists, &CTwoListChooser::AddRequested, this, &CManageFieldsDlg::AddSelected);
    connect(m_lists, &CTwoListChooser::RemoveRequested, this, &CManageFieldsDlg::RemoveSelected);
    connect(m_lists, &CTwoListChooser::MoveRequested, this, &CManageFieldsDlg::OnMove);
}

void CManageFieldsDlg::SetItem(CItem* item)
{
    m_pItem = item;
    m_arrFields.RemoveAll();
    const int count = item->GetFieldCount();
    for (int i = 0; i < count; ++i)
        m_arrFields.AddCopy(*item->GetFields().GetAt(i));
    FillLists();
}

void CManageFieldsDlg::FillLists()
{
    const CWaitCursor wait;
    CFieldArray available = CItemLists::GetFieldTypes(m_pItem->GetDataSource(), false);
    // What is chosen already is taken out of the field types, so a field is not offered a second
    // time.
    available -= m_arrFields;
    m_lists->SetEntries(FieldChoice::Entries(available), FieldChoice::Entries(m_arrFields));
}

void CManageFieldsDlg::AddSelected(const QList<int>& ids)
{
    const CFieldArray& own = m_pItem->GetFields();
    for (const int id : ids) {
        // The copy grows within the loop, so an id given twice is added once.
        if (id <= 0 || m_arrFields.FindById(id) >= 0)
            continue;
        // The item is not rewritten before OK, so a field removed in this dialog is still found
        // here with its value.
        if (const int i = own.FindById(id); i >= 0) {
            m_arrFields.AddCopy(*own.GetAt(i));
            continue;
        }
        CField field = CField::LoadFieldType(m_pItem->GetDataSource(), id);
        if (field.GetType() == CField::Date)
            field.SetDateValue(QDateTime::currentDateTime());
        m_arrFields.AddCopy(field);
    }
    FillLists();
}

void CManageFieldsDlg::RemoveSelected(const QList<int>& ids)
{
    // The index is looked up afresh for each id, since every removal shifts the fields behind it.
    for (const int id : ids)
        if (const int i = m_arrFields.FindById(id); i >= 0)
            m_arrFields.RemoveAt(i);
    FillLists();
}

void CManageFieldsDlg::OnMove(int id, bool bUp)
{
    if (!FieldChoice::MoveField(m_arrFields, id, bUp))
        return;
    FillLists();
    // The lists were rebuilt, so the moved field is selected again and can be moved on with the
    // next press.
    m_lists->SelectChosen(id);
}

void CManageFieldsDlg::accept()
{
    const CWaitCursor wait;
    // Emptied and refilled rather than compared, so the item ends up with the order of m_arrFields
    // too. The values survive because the array holds copies.
    while (m_pItem->GetFieldCount() > 0)
        m_pItem->RemoveFieldAt(0);
    for (int i = 0; i < m_arrFields.GetSize(); ++i)
        m_pItem->AddField(*m_arrFields.GetAt(i));
    QDialog::accept();
}
