#include "wizards/CWizardListPage.h"

#include "model/CItem.h"
#include "model/CItemLists.h"
#include "platform/CPrompter.h"
#include "platform/ui/CKivIcons.h"
#include "platform/ui/CTwoListChooser.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Every item the kind's list gives over all folders.
constexpr uint8_t kAllFolders = 255;

QList<CTwoListChooser::Entry> Entries(const CItemArray& items, const QIcon& icon)
{
    QList<CTwoListChooser::Entry> entries;
    entries.reserve(items.GetSize());
    for (int i = 0; i < items.GetSize(); ++i) {
        CItem* item = items.GetAt(i);
        entries.append({ { item->GetName() }, item->GetId(), icon });
    }
    return entries;
}

} // namespace

CWizardListPage::CWizardListPage(CWizardListRules rules, unsigned titleId, unsigned subTitleId,
                                 QWidget* parent)
    : CWizardPage(parent)
    , m_rules(std::move(rules))
    , m_lists(new CTwoListChooser(m_rules.availableLabel, m_rules.selectedLabel,
                                  { { QStringLiteral("Name"), 150 } }, bool(m_rules.swap), this))
{
    SetHeader(titleId, subTitleId);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lists);
    if (!m_rules.note.isEmpty()) {
        auto* note = new QLabel(m_rules.note, this);
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    connect(m_lists, &CTwoListChooser::AddRequested, this, &CWizardListPage::OnAdd);
    connect(m_lists, &CTwoListChooser::RemoveRequested, this, &CWizardListPage::OnRemove);
    connect(m_lists, &CTwoListChooser::MoveRequested, this, &CWizardListPage::OnMove);
}

void CWizardListPage::OnSetActive()
{
    if (m_onActivate)
        m_onActivate();
    FillLists();
}

void CWizardListPage::FillLists()
{
    const CWaitCursor wait;
    CItem* item = Item();
    const QIcon icon = CKivIcons::ItemIcon(m_rules.image);
    const CItemArray held = m_rules.held(*item);
    CItemArray available = CItemLists::GetItems(item->GetDataSource(), m_rules.kind, kAllFolders);
    available -= held;
    m_lists->SetEntries(Entries(available, icon), Entries(held, icon));
}

void CWizardListPage::OnAdd(const QList<int>& data)
{
    for (int id : data)
        if (id > 0)
            m_rules.add(*Item(), id);
    FillLists();
}

void CWizardListPage::OnRemove(const QList<int>& data)
{
    for (int id : data)
        if (id > 0)
            m_rules.remove(*Item(), id);
    FillLists();
}

void CWizardListPage::OnMove(int data, bool bUp)
{
    const CItemArray held = m_rules.held(*Item());
    const int i = held.FindById(data);
    const int j = bUp ? i - 1 : i + 1;
    if (i >= 0 && j >= 0 && j < held.GetSize())
        m_rules.swap(*Item(), i, j);
    FillLists();
}
