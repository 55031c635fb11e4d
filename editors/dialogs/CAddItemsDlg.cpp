#include "editors/dialogs/CAddItemsDlg.h"

#include "panes/CItemFolderBrowser.h"
#include "platform/ui/CContextHelp.h"
#include "platform/ui/CDialogData.h"
#include "platform/ui/CHelpViewer.h"
#include "platform/ui/CKivIcons.h"
#include "platform/ui/ListRoom.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The list stands alone in the dialog: it may take the screen but for the
// dialog's margins and its window's frame.
constexpr double kListScreenShare = 0.85;

} // namespace

CAddItemsDlg::CAddItemsDlg(uint8_t kind, unsigned dialogId, const QString& title, const QString& label,
                           QWidget* parent)
    : QDialog(parent)
    , m_list(new QTreeWidget(this))
    , m_browser(new CItemFolderBrowser(m_list, kind, this))
{
    CContextHelp::SetHelpId(this, CHelpViewer::kHelpResourceBase + dialogId);
    setWindowTitle(title);
    m_list->setObjectName(QStringLiteral("availableList"));
    auto* caption = new QLabel(label, this);
    caption->setBuddy(m_list);
    auto* buttons = CDialogData::NewButtonBox(this, QDialogButtonBox::Cancel);
    m_addButton = buttons->addButton(tr("&Add"), QDialogButtonBox::AcceptRole);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_addButton->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    // Only a button inside the dialog can be its default one.
    m_addButton->setDefault(true);
    resize(300, 320);
    connect(m_browser, &CItemFolderBrowser::SelectionChanged, this, &CAddItemsDlg::OnSelectionChanged);
    connect(m_browser, &CItemFolderBrowser::ItemsActivated, this, &CAddItemsDlg::OnItemsActivated);
}

CAddItemsDlg::~CAddItemsDlg() = default;

uint8_t CAddItemsDlg::GetFolder() const
{
    return m_browser->GetFolder();
}

void CAddItemsDlg::SetSource(uint8_t ds, const CItemArray& exclude)
{
    m_browser->SetDataSource(ds);
    m_browser->SetExclude(exclude);
}

void CAddItemsDlg::showEvent(QShowEvent* event)
{
    // Each opening starts at the top level with nothing chosen, the list
    // wide enough for every name it may show.
    if (!event->spontaneous()) {
        const QIcon icon = CKivIcons::ItemIcon(CItemFolderBrowser::ImageOfKind(m_browser->GetKind()));
        m_list->setMinimumWidth(ListRoomFor(*m_list, m_browser->AllNames(), icon, kListScreenShare));
        m_browser->OpenFolder(0);
        // At that width before the dialog is placed, so it is placed whole.
        layout()->activate();
    }
    QDialog::showEvent(event);
}

void CAddItemsDlg::OnSelectionChanged()
{
    m_arrChosen = m_browser->GetSelected();
    m_addButton->setEnabled(!m_arrChosen.IsEmpty());
}

void CAddItemsDlg::OnItemsActivated()
{
    OnSelectionChanged();
    if (!m_arrChosen.IsEmpty())
        accept();
}
