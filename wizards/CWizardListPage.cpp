#include "wizards/CWizardListPage.h"

#include "model/CItem.h"
#include "panes/CItemFolderBrowser.h"
#include "platform/ui/CKivIcons.h"
#include "platform/ui/CTwoListChooser.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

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
                                  { { QStringLiteral("Name"), 150 } }, bool(m_rules.swap), this,
                                  CTwoListChooser::HideHeader | CTwoListChooser::FitFirstColumn
                                      | CTwoListChooser::OwnAvailable))
    , m_browser(new CItemFolderBrowser(m_lists->AvailableList(), m_rules.kind, this))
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
    connect(m_browser, &CItemFolderBrowser::ItemsActivated, this,
            [this] { OnAdd(m_browser->GetSelectedIds()); });
}

void CWizardListPage::OnSetActive()
{
    if (m_onActivate)
        m_onActivate();
    FillLists();
}

void CWizardListPage::ReserveRoom(int around)
{
    const CItem* item = Item();
    if (!item)
        return;
    if (m_browser->GetDataSource() != item->GetDataSource())
        m_browser->SetDataSource(item->GetDataSource());
    m_lists->ReserveRoomFor(m_browser->AllNames(), CKivIcons::ItemIcon(CItemFolderBrowser::ImageOfKind(m_rules.kind)),
                            around + minimumSizeHint().width() - m_lists->minimumSizeHint().width());
}

void CWizardListPage::FillLists()
{
    CItem* item = Item();
    // A page shown again keeps the folder it showed, where its next action
    // acts.
    if (m_browser->GetDataSource() != item->GetDataSource())
        m_browser->SetDataSource(item->GetDataSource());
    CItemArray held = m_rules.held(*item);
    // Sieves show largest first, as every sieve list does, in whatever order
    // the item took them (a mix takes its specifications' sieves in turn).
    if (m_rules.kind == KindSieve)
        held.SortBySize(true);
    m_browser->SetExclude(held);
    m_browser->Refill();
    m_lists->SetChosen(Entries(held, CKivIcons::ItemIcon(CItemFolderBrowser::ImageOfKind(m_rules.kind))));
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
    m_lists->SelectChosen(data);
}
