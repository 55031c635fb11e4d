#pragma once

#include "editors/dialogs/CValueDlg.h"
#include "model/CItemArray.h"

class CItemCombo;
class QLineEdit;

// "Add Sieve" for a sample entered by masses: one of the source's sieves,
// largest first, that the sample does not hold, with the mass retained on
// it. OK waits for a sieve. Fields: "sieveCombo", "massEdit".
class CAddSieveWithMassDlg : public CValueDlg
{
    Q_OBJECT

public:
    explicit CAddSieveWithMassDlg(CPrompter& prompter, QWidget* parent = nullptr);

    // Lists every sieve of the source except those of exclude.
    void SetSieves(uint8_t ds, const CItemArray& exclude);
    // After OK only: the chosen sieve, owned by the dialog.
    CItem* GetSelectedSieve() const;

    int m_nSieve = -1; // index in m_arrSieves
    double m_dMassRetained = 0.0;
    CItemArray m_arrSieves;

    void accept() override;

protected:
    void InitDialog() override;

private:
    CItemCombo* m_sieves;
    QLineEdit* m_massEdit;
};
