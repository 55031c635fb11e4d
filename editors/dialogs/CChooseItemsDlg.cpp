#include "editors/dialogs/CChooseItemsDlg.h"

#include "model/CItemArray.h"
#include "panes/CItemFolderBrowser.h"
#include "platform/CPrompter.h"
#include "platform/ui/CButtonReturnKey.h"
#include "platform/ui/CContextHelp.h"
#include "platform/ui/CDialogData.h"
#include "platform/ui/CHelpViewer.h"
#include "platform/ui/CKivIcons.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

CChooseItemsDlg::CChooseItemsDlg(uint8_t kind, const Look& look, QWidget* parent)
    : QDialog(parent)
    , m_nKind(kind)
    , m_lists(new CTwoListChooser(look.availableLabel, look.chosenLabel, { { tr("Name"), 120 } }, look.bOrdered,
                                  this,
                                  CTwoListChooser::HideHeader | CTwoListChooser::FitFirstColumn
                                      | CTwoListChooser::OwnAvailable))
    , m_browser(new CItemFolderBrowser(m_lists->AvailableList(), kind, this))
{
    CContextHelp::SetHelpId(this, CHelpViewer::kHelpResourceBase + look.dialogId);
    setWindowTitle(look.title);
    auto* buttons = CDialogData::NewButtonBox(this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // Neither takes the default on its way under the focus (which would give
    // it back to OK afterwards, also where OK is not the default); Return on
    // either presses it.
    new CButtonReturnKey(ok);
    new CButtonReturnKey(buttons->button(QDialogButtonBox::Cancel));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lists);
    layout->addWidget(buttons);
    m_okButton = ok;
    m_bOkDefault = look.bOkDefault;
    resize(520, 320);
    connect(m_lists, &CTwoListChooser::AddRequested, this, &CChooseItemsDlg::OnAdd);
    connect(m_lists, &CTwoListChooser::RemoveRequested, this, &CChooseItemsDlg::OnRemove);
    connect(m_lists, &CTwoListChooser::MoveRequested, this, &CChooseItemsDlg::OnMove);
    connect(m_browser, &CItemFolderBrowser::ItemsActivated, this, [this] {
        QList<int> keys;
        for (int32_t id : m_browser->GetSelectedIds())
            keys << id;
        OnAdd(keys);
    });
    connect(m_browser, &CItemFolderBrowser::FolderOpened, this, &CChooseItemsDlg::FillLists);
}

CChooseItemsDlg::~CChooseItemsDlg() = default;

void CChooseItemsDlg::AddExcluded(CItem& /*item*/, CItemArray& /*exclude*/) const
{
}

void CChooseItemsDlg::SetItem(CItem* item)
{
    m_pItem = item;
    m_rows.clear();
    m_browser->SetDataSource(item ? item->GetDataSource() : 0);
    if (item && Serves(*item))
        m_rows = ReadRows(*item);
}

void CChooseItemsDlg::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        // Each opening starts at the top level, the lists wide enough for
        // every name they may show.
        m_browser->SetDataSource(m_browser->GetDataSource());
        m_lists->ReserveRoomFor(m_browser->AllNames(), CKivIcons::ItemIcon(CItemFolderBrowser::ImageOfKind(m_nKind)),
                                layout()->contentsMargins().left() + layout()->contentsMargins().right());
        FillLists();
        // At that width before the dialog is placed, so it is placed whole.
        layout()->activate();
    }
    QDialog::showEvent(event);
    // Set once the button box has been shown, which makes its first
    // accepting button the default one.
    m_okButton->setDefault(m_bOkDefault);
}

void CChooseItemsDlg::FillLists()
{
    const CWaitCursor wait;
    QList<CTwoListChooser::Entry> chosen;
    const QIcon icon = CKivIcons::ItemIcon(CItemFolderBrowser::ImageOfKind(m_nKind));
    CItemArray exclude;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        chosen.append({ { m_rows[i].name }, i, icon });
        exclude.Add(m_browser->GetDataSource(), m_nKind, m_rows[i].id);
    }
    m_lists->SetChosen(chosen);
    // A dialog that does not serve the item lists nothing.
    if (!m_pItem || !Serves(*m_pItem)) {
        m_lists->AvailableList()->clear();
        return;
    }
    AddExcluded(*m_pItem, exclude);
    m_browser->SetExclude(exclude);
    m_browser->Refill();
}

void CChooseItemsDlg::OnAdd(const QList<int>& keys)
{
    bool bAdded = false;
    for (int key : keys) {
        CItem* listed = key > 0 ? m_browser->GetListed(key) : nullptr;
        if (!listed)
            continue;
        Row row = NewRow(*m_pItem, key);
        row.id = key;
        row.name = listed->GetName();
        m_rows.push_back(row);
        bAdded = true;
    }
    if (bAdded)
        FillLists();
}

void CChooseItemsDlg::OnRemove(const QList<int>& keys)
{
    // Keys are row indices in list order: erase from the last.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        if (*key >= 0 && *key < int(m_rows.size()))
            m_rows.erase(m_rows.begin() + *key);
    FillLists();
}

void CChooseItemsDlg::OnMove(int key, bool bUp)
{
    const int other = bUp ? key - 1 : key + 1;
    if (key < 0 || other < 0 || other >= int(m_rows.size()))
        return;
    std::swap(m_rows[key], m_rows[other]);
    FillLists();
    // Rows are keyed by their place: the moved one is now at other.
    m_lists->SelectChosen(other);
}

void CChooseItemsDlg::accept()
{
    if (m_pItem && Serves(*m_pItem)) {
        const CWaitCursor wait;
        WriteRows(*m_pItem, m_rows);
    }
    QDialog::accept();
}
