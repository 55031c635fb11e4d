/*
 * The first show event loads the controls, which decides whether a later Apply reaches OnOK.
 */
#include "shell/dialogs/CPrefsPage.h"

bool CPrefsPage::Apply()
{
    return !m_bOpened || OnOK();
}

void CPrefsPage::showEvent(QShowEvent* event)
{
    if (!m_bOpened) {
        m_bOpened = true;
        OnInitDialog();
    }
    QWidget::showEvent(event);
}
