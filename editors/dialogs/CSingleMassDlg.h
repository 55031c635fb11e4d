#pragma once

#include "editors/dialogs/CValueDlg.h"

class QLineEdit;

// One mass in the user's mass unit, any number (negative ones too): the
// initial mass and the mass retained dialogs. Field "massEdit".
class CSingleMassDlg : public CValueDlg
{
    Q_OBJECT

public:
    double m_dMass = 0.0;

    void accept() override;

protected:
    CSingleMassDlg(CPrompter& prompter, unsigned dialogId, const QString& title,
                   const QString& label, QWidget* parent);
    void InitDialog() override;

private:
    QLineEdit* m_massEdit;
};
