#pragma once

#include "shell/dialogs/CPrefsPage.h"

class QButtonGroup;

// "Updates": how often the program looks for a newer version at start-up.
// Controls: "alwaysRadio", "occasionallyRadio", "neverRadio".
class CPrefsPage2 : public CPrefsPage
{
    Q_OBJECT

public:
    explicit CPrefsPage2(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    // The radio index: 0 always, 1 occasionally, 2 never; any other value
    // (a stored rule outside 0 to 2) selects none.
    int m_nFrequency = -1;
    QButtonGroup* m_frequency;
};
