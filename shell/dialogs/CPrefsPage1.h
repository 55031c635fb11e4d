#pragma once

#include "platform/ui/CDialogData.h"
#include "shell/dialogs/CPrefsPage.h"

class QButtonGroup;
class QLineEdit;

// "General": the currency symbol of costs (the locale's or one of the
// user's) and whether sieves show by metric or by ASTM, inch or mesh name.
// Controls: "localeCurrencyRadio", "symbolCurrencyRadio", "currencyEdit",
// "metricNamesRadio", "meshNamesRadio".
class CPrefsPage1 : public CPrefsPage
{
    Q_OBJECT

public:
    explicit CPrefsPage1(CPrompter& prompter, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    void FillControls();
    bool ReadControls();
    void EnableCurrencyEdit();

    int m_nCurrencyMode = -1; // 0 the locale's symbol, 1 the one typed
    QString m_strCurrency;
    int m_nSieveNames = -1;   // 0 metric names, 1 ASTM, inch or mesh names

    CDialogData m_data;
    QButtonGroup* m_currencyMode;
    QLineEdit* m_currencyEdit;
    QButtonGroup* m_sieveNames;
};
