#pragma once

#include "editors/dialogs/CChooseConstituentsDlg.h"

// "Choose Samples" of a mix.
class CManageSamplesDlg : public CChooseConstituentsDlg
{
    Q_OBJECT

public:
    explicit CManageSamplesDlg(QWidget* parent = nullptr);
};
