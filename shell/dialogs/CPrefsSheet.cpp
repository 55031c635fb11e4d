/*
 * Holds the preference pages in tabs and passes OK and Apply on to them through ApplyPages. A page
 * reports a user's change with its Modified signal, which enables the Apply button. A page that
 * refuses its values ends the pass and keeps the sheet open.
 */
#include "shell/dialogs/CPrefsSheet.h"

#include "platform/ui/CContextHelp.h"
#include "platform/ui/CDialogData.h"
#include "platform/ui/CHelpViewer.h"
#include "res/StringTable.h"
#include "shell/dialogs/CPrefsPage1.h"
#include "shell/dialogs/CPrefsPage2.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr unsigned kCaption = 175;
constexpr unsigned kGeneral = 176;
constexpr unsigned kUpdates = 177;

} // namespace

CPrefsSheet::CPrefsSheet(CPrompter& prompter, QWidget* parent)
    : QDialog(parent)
    , m_page1(new CPrefsPage1(prompter))
    , m_page2(new CPrefsPage2)
    , m_tabs(new QTabWidget)
{
    CContextHelp::SetHelpId(this, CHelpViewer::kHelpResourceBase + 175);
    setWindowTitle(CStringTable::Load(kCaption));
    m_tabs->setObjectName(QStringLiteral("prefsTabs"));
    m_page1->setObjectName(QStringLiteral("generalPage"));
    m_page2->setObjectName(QStringLiteral("updatesPage"));
    m_tabs->addTab(m_page1, CStringTable::Load(kGeneral));
    m_tabs->addTab(m_page2, CStringTable::Load(kUpdates));
    // Only the page in front gets a show event, so the second page loads its values when its tab
    // is first chosen.
    m_tabs->setCurrentIndex(0);

    QDialogButtonBox* buttons = CDialogData::NewButtonBox(
        this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply);
    m_apply = buttons->button(QDialogButtonBox::Apply);
    m_apply->setEnabled(false);
    // The button stays enabled when a page refuses, as there are still changes to write.
    connect(m_apply, &QPushButton::clicked, this, [this] {
        if (ApplyPages())
            m_apply->setEnabled(false);
    });
    for (CPrefsPage* page : Pages())
        connect(page, &CPrefsPage::Modified, m_apply, [this] { m_apply->setEnabled(true); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
}

std::array<CPrefsPage*, 2> CPrefsSheet::Pages() const
{
    return { m_page1, m_page2 };
}

bool CPrefsSheet::ApplyPages()
{
    // The first failure ends the loop: pages before it have been written by then, pages after it
    // have not.
    for (CPrefsPage* page : Pages()) {
        if (!page->Apply()) {
            // The page at fault may be behind the other tab, so it is brought to the front.
            m_tabs->setCurrentWidget(page);
            return false;
        }
    }
    return true;
}

void CPrefsSheet::accept()
{
    if (ApplyPages())
        QDialog::accept();
}
