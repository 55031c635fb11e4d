/*
 * Offers three radio buttons for the start-up check and converts between their index and the
 * stored rule. The two scales run in opposite directions, so loading and saving both subtract from
 * 2.
 */
#include "shell/dialogs/CPrefsPage2.h"

#include "platform/UserPreferences.h"
#include "platform/ui/TabOrder.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

CPrefsPage2::CPrefsPage2(QWidget* parent)
    : CPrefsPage(parent)
    , m_frequency(new QButtonGroup(this))
{
    auto* group = new QGroupBox(tr("Check for newer application version at startup"));
    auto* box = new QVBoxLayout(group);
    const struct
    {
        QString text;
        const char* name;
    } radios[] = {
        { tr("&Always"), "alwaysRadio" },
        { tr("&Occasionally"), "occasionallyRadio" },
        { tr("&Never"), "neverRadio" },
    };
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(radios[i].text);
        radio->setObjectName(QLatin1String(radios[i].name));
        // The array index becomes the button's id, so the order of the radios must keep matching
        // the subtraction in OnInitDialog and OnOK.
        m_frequency->addButton(radio, i);
        box->addWidget(radio);
    }
    TabToCheckedButton(m_frequency);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();

    connect(m_frequency, &QButtonGroup::idClicked, this, [this](int id) {
        m_nFrequency = id;
        SetModified();
    });
}

void CPrefsPage2::OnInitDialog()
{
    // The stored rule runs the other way: 2 every start, 1 occasionally, 0 never.
    m_nFrequency = 2 - GetCheckForUpdates();
    // A stored 2 gives index 0, "Always"; a stored 5 would give -3, for which there is no button.
    if (QAbstractButton* radio = m_frequency->button(m_nFrequency))
        radio->setChecked(true);
}

bool CPrefsPage2::OnOK()
{
    m_nFrequency = m_frequency->checkedId();
    // Undoes the subtraction made on loading: index 0 is stored as 2, index 2 as 0.
    SetCheckForUpdates(2 - m_nFrequency);
    return true;
}
