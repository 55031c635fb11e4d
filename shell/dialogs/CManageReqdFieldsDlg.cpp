/*
 * Lets the user divide a data source's fields between an available and a required list, then saves
 * the division. SetItemKind loads both arrays, and the chooser's signals change the arrays first
 * and have FillLists show them anew. The arrays are thus the state that counts, and the chooser
 * only displays it. accept writes them out in one transaction.
 */
#include "shell/dialogs/CManageReqdFieldsDlg.h"

#include "editors/dialogs/FieldChoice.h"
#include "model/CItemLists.h"
#include "model/CItemTransaction.h"
#include "platform/CPrompter.h"
#include "platform/ui/CTwoListChooser.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

CManageReqdFieldsDlg::CManageReqdFieldsDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("manageReqdFieldsDialog"));
    setWindowTitle(QStringLiteral("Choose Fields"));
    m_lists = new CTwoListChooser(QStringLiteral("&Available Fields:"),
                                  QStringLiteral("&Selected Fields:"),
                                  { { QStringLiteral("Field Name"), 125 }, { QStringLiteral("Type"), 50 } },
                                  true, this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lists);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The chooser only reports the ids the user picked; the arrays are changed here, and both
    // lists are then refilled from them.
    connect(m_lists, &CTwoListChooser::AddRequested, this, [this](const QList<int>& ids) {
        MoveFields(ids, m_arrAvailable, m_arrRequired);
        FillLists();
    });
    connect(m_lists, &CTwoListChooser::RemoveRequested, this, [this](const QList<int>& ids) {
        MoveFields(ids, m_arrRequired, m_arrAvailable);
        FillLists();
    });
    connect(m_lists, &CTwoListChooser::MoveRequested, this, &CManageReqdFieldsDlg::OnMove);
}

void CManageReqdFieldsDlg::SetItemKind(uint8_t ds, uint8_t kind)
{
    m_nDataSource = ds;
    m_nKind = kind;
    m_arrRequired = CItemLists::GetRequiredFields(ds, kind, false);
    m_arrAvailable = CItemLists::GetFieldTypes(ds, false);
    // Taking the required fields out of the full list leaves each of them in one list only.
    m_arrAvailable -= m_arrRequired;
    FillLists();
}

void CManageReqdFieldsDlg::FillLists()
{
    const CWaitCursor wait;
    m_lists->SetEntries(FieldChoice::Entries(m_arrAvailable), FieldChoice::Entries(m_arrRequired));
}

void CManageReqdFieldsDlg::MoveFields(const QList<int>& ids, CFieldArray& from, CFieldArray& to)
{
    for (int id : ids) {
        // The index is looked up anew for every id, because RemoveAt shifts the fields behind it:
        // once index 1 is gone, the field at 3 stands at 2. Ids that are not positive or not in
        // the array are skipped.
        const int i = from.FindById(id);
        if (id <= 0 || i < 0)
            continue;
        // Copied before it is removed, while the source element still exists.
        to.AddCopy(*from.GetAt(i));
        from.RemoveAt(i);
    }
}

void CManageReqdFieldsDlg::OnMove(int id, bool bUp)
{
    if (!FieldChoice::MoveField(m_arrRequired, id, bUp))
        return;
    FillLists();
    // Refilling replaces the entries, so the moved field is selected again and can be moved
    // further with the next click.
    m_lists->SelectChosen(id);
}

void CManageReqdFieldsDlg::accept()
{
    const CWaitCursor wait;
    CItemTransaction transaction(m_nDataSource);
    // The statements show their own errors and the transaction rolls back
    // when it goes out of scope; only its own beginning and end are told here.
    if (transaction.IsActive()) {
        // A failed addition skips the removal. Returning without a commit leaves the dialog open
        // with the user's choice intact.
        if (!m_arrRequired.AddRequiredFields(m_nDataSource, m_nKind)
            || !m_arrAvailable.RemoveRequiredFields(m_nDataSource, m_nKind))
            return;
        // The dialog closes only after a successful commit. A transaction that did not begin and a
        // commit that failed both fall through to the message below.
        if (transaction.Commit()) {
            QDialog::accept();
            return;
        }
    }
    CPrompter::Get().MessageBox(QStringLiteral("The chosen fields could not be saved."),
                                CPrompter::OK, CPrompter::Error);
}
