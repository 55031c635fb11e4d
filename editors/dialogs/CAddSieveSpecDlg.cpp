#include "editors/dialogs/CAddSieveSpecDlg.h"

#include "editors/dialogs/CItemCombo.h"
#include "model/CItemLists.h"
#include "model/CSpec.h"

#include <QFormLayout>
#include <QPushButton>

namespace {

constexpr uint8_t kEveryFolder = 255;

} // namespace

CAddSieveSpecDlg::CAddSieveSpecDlg(CPrompter& prompter, QWidget* parent)
    : CSieveLimitsDlg(prompter, 200, tr("Add Sieve Specification"), parent)
    , m_sieves(new CItemCombo(QStringLiteral("sieveCombo"), this))
{
    auto* sieve = new QFormLayout;
    sieve->addRow(tr("Sie&ve"), m_sieves);
    AddFrontRow(sieve, m_sieves);
    OkButton()->setEnabled(false);
    connect(m_sieves, &QComboBox::currentIndexChanged, this, [this](int index) {
        OkButton()->setEnabled(index >= 0);
        m_nSieveId = m_sieves->ChosenId();
    });
}

void CAddSieveSpecDlg::SetSpec(CSpec* spec)
{
    m_pSpec = spec;
    m_arrSieves = CItemLists::GetSieves(spec->GetDataSource(), kEveryFolder, false) - spec->GetSieves();
    m_sieves->Fill(m_arrSieves, -1);
}

bool CAddSieveSpecDlg::IsComplete() const
{
    return m_sieves->currentIndex() >= 0;
}
