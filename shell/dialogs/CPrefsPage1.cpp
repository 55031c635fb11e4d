/*
 * Lets the user choose the currency symbol and the kind of sieve names. Values go from the
 * preferences into three members and from there through FillControls into the controls;
 * ReadControls brings them back after user actions and once more in OnOK, which stores them. A
 * button's id in its group is the value of the matching member, so the ids given in the
 * constructor must agree with the tests against 0 elsewhere.
 */
#include "shell/dialogs/CPrefsPage1.h"

#include "platform/UserPreferences.h"
#include "platform/ui/TabOrder.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kMaxSymbol = 6;

// The radio is made without a parent. The group only tracks it under its id; the group box comes
// to own it through the layout the caller adds it to.
QRadioButton* AddRadio(QButtonGroup* group, int id, const QString& text, const QString& name)
{
    auto* radio = new QRadioButton(text);
    radio->setObjectName(name);
    group->addButton(radio, id);
    return radio;
}

} // namespace

CPrefsPage1::CPrefsPage1(CPrompter& prompter, QWidget* parent)
    : CPrefsPage(parent)
    , m_data(prompter)
    , m_currencyMode(new QButtonGroup(this))
    , m_currencyEdit(new QLineEdit)
    , m_sieveNames(new QButtonGroup(this))
{
    m_currencyEdit->setObjectName(QStringLiteral("currencyEdit"));
    TabToCheckedButton(m_currencyMode);
    TabToCheckedButton(m_sieveNames);
    CDialogData::LimitText(m_currencyEdit, kMaxSymbol);
    m_currencyEdit->setMaximumWidth(m_currencyEdit->fontMetrics().averageCharWidth() * 12);

    auto* currency = new QGroupBox(tr("&Currency Symbol"));
    auto* currencyGrid = new QGridLayout(currency);
    currencyGrid->addWidget(AddRadio(m_currencyMode, 0, tr("Use current user's &locale settings."),
                                     QStringLiteral("localeCurrencyRadio")), 0, 0, 1, 2);
    currencyGrid->addWidget(AddRadio(m_currencyMode, 1, tr("Use &symbol:"),
                                     QStringLiteral("symbolCurrencyRadio")), 1, 0);
    currencyGrid->addWidget(m_currencyEdit, 1, 1, Qt::AlignLeft);
    // Spare width goes to the second column, so the short edit stays beside its radio button.
    currencyGrid->setColumnStretch(1, 1);

    auto* sieves = new QGroupBox(tr("Sie&ve Names"));
    auto* sieveBox = new QVBoxLayout(sieves);
    sieveBox->addWidget(AddRadio(m_sieveNames, 0, tr("&Metric names (e.g. 75µm)."),
                                 QStringLiteral("metricNamesRadio")));
    sieveBox->addWidget(AddRadio(m_sieveNames, 1, tr("&ASTM/Inch/Mesh names (e.g. #200)"),
                                 QStringLiteral("meshNamesRadio")));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(currency);
    layout->addWidget(sieves);
    layout->addStretch();

    // Only what the user does counts as a change, not the page filling itself.
    connect(m_currencyMode, &QButtonGroup::idClicked, this, [this] {
        // ReadControls comes before EnableCurrencyEdit because the latter goes by m_nCurrencyMode,
        // not by the radio button itself.
        SetModified();
        ReadControls();
        EnableCurrencyEdit();
    });
    // textEdited, unlike textChanged, is not emitted for the setText in FillControls, so loading
    // the page does not report a change.
    connect(m_currencyEdit, &QLineEdit::textEdited, this, [this] {
        SetModified();
        ReadControls();
    });
    connect(m_sieveNames, &QButtonGroup::idClicked, this, [this] {
        ReadControls();
        SetModified();
    });
}

void CPrefsPage1::OnInitDialog()
{
    m_strCurrency = GetCurrencySymbol();
    // Whatever nonzero value comes back becomes 1, as the group has buttons only for 0 and 1.
    m_nCurrencyMode = HasCustomCurrencySymbol() != 0 ? 1 : 0;
    m_nSieveNames = UseMetricSieveNames() ? 0 : 1;
    FillControls();
    EnableCurrencyEdit();
}

void CPrefsPage1::FillControls()
{
    // button() gives null for an id it does not know, such as the initial -1; the radios then stay
    // as they are.
    if (QAbstractButton* mode = m_currencyMode->button(m_nCurrencyMode))
        mode->setChecked(true);
    m_currencyEdit->setText(m_strCurrency);
    if (QAbstractButton* names = m_sieveNames->button(m_nSieveNames))
        names->setChecked(true);
}

bool CPrefsPage1::ReadControls()
{
    QString symbol;
    // The text goes into a local first, so a failed read leaves all three members with their
    // former values.
    if (!m_data.GetText(m_currencyEdit, kMaxSymbol, symbol))
        return false;
    m_nCurrencyMode = m_currencyMode->checkedId();
    m_strCurrency = symbol;
    m_nSieveNames = m_sieveNames->checkedId();
    return true;
}

void CPrefsPage1::EnableCurrencyEdit()
{
    m_currencyEdit->setEnabled(m_nCurrencyMode != 0);
}

bool CPrefsPage1::OnOK()
{
    if (!ReadControls())
        return false;
    // With the locale's symbol chosen, a null string is passed in place of the text the disabled
    // box may still hold.
    SetCurrencySymbol(m_nCurrencyMode == 0 ? QString() : m_strCurrency);
    SetUseMetricSieveNames(m_nSieveNames == 0);
    return true;
}
