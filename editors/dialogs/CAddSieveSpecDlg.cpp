#include "editors/dialogs/CAddSieveSpecDlg.h"

#include "editors/dialogs/CItemCombo.h"
#include "model/CItemLists.h"
#include "model/CSpec.h"

#include <QFormLayout>
#include <QPushButton>

namespace {

constexpr uint8_t kEveryFolder = 255;

// "Sie&ve" and its list, as one row.
QWidget* NewSieveRow(CItemCombo* sieves)
{
    auto* row = new QWidget;
    auto* form = new QFormLayout(row);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QObject::tr("Sie&ve"), sieves);
    return row;
}

} // namespace

CAddSieveSpecDlg::CAddSieveSpecDlg(CPrompter& prompter, QWidget* parent)
    : CAddSieveSpecDlg(prompter, new CItemCombo(QStringLiteral("sieveCombo")), parent)
{
}

CAddSieveSpecDlg::CAddSieveSpecDlg(CPrompter& prompter, CItemCombo* sieves, QWidget* parent)
    : CSieveLimitsDlg(prompter, 200, tr("Add Sieve Specification"), NewSieveRow(sieves), parent)
    , m_sieves(sieves)
{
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
