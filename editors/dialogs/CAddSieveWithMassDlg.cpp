#include "editors/dialogs/CAddSieveWithMassDlg.h"

#include "editors/dialogs/CItemCombo.h"
#include "editors/dialogs/DialogValues.h"
#include "model/CItemLists.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr uint8_t kEveryFolder = 255;

} // namespace

CAddSieveWithMassDlg::CAddSieveWithMassDlg(CPrompter& prompter, QWidget* parent)
    : CValueDlg(prompter, 144, tr("Add Sieve"), parent)
    , m_sieves(new CItemCombo(QStringLiteral("sieveCombo"), this))
    , m_massEdit(DialogValues::NewNumberEdit(QStringLiteral("massEdit"), false, this))
{
    auto* fields = new QFormLayout;
    fields->addRow(tr("Sie&ve"), m_sieves);
    fields->addRow(tr("&Mass Retained"), m_massEdit);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(12);
    layout->addWidget(NewButtons(Qt::Vertical));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    OkButton()->setEnabled(false);
    connect(m_sieves, &QComboBox::currentIndexChanged, this,
            [this](int index) { OkButton()->setEnabled(index >= 0); });
}

void CAddSieveWithMassDlg::SetSieves(uint8_t ds, const CItemArray& exclude)
{
    m_arrSieves = CItemLists::GetSieves(ds, kEveryFolder, false) - exclude;
    m_sieves->Fill(m_arrSieves, -1);
}

CItem* CAddSieveWithMassDlg::GetSelectedSieve() const
{
    return m_nSieve < 0 ? nullptr : m_arrSieves.GetAt(m_nSieve);
}

void CAddSieveWithMassDlg::InitDialog()
{
    DialogValues::Show(m_data, m_massEdit, m_dMassRetained);
}

void CAddSieveWithMassDlg::accept()
{
    if (m_sieves->currentIndex() < 0 || !DialogValues::Read(m_data, m_massEdit, m_dMassRetained))
        return;
    m_nSieve = m_sieves->currentIndex();
    QDialog::accept();
}
