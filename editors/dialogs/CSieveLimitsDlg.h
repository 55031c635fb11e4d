#pragma once

#include "editors/dialogs/CValueDlg.h"

class CLimitsBox;
class QVBoxLayout;

// The base of the dialogs that take a sieve's limits of the percentage
// passing ("&Percent Passing is..."), each 0 to 100, and which of them
// apply. A limit type clicked while a field cannot be read is taken back:
// the former type returns and the fields show the values again.
class CSieveLimitsDlg : public CValueDlg
{
    Q_OBJECT

public:
    float m_fMax = 100.0f;
    float m_fMin = 0.0f;
    int m_nLimitType = 0; // 0 both, 1 lower only, 2 upper only

    void accept() override;

protected:
    // front: a row of the dialog's own above the limits, first for the
    // keyboard too (taken over; null for none).
    CSieveLimitsDlg(CPrompter& prompter, unsigned dialogId, const QString& title, QWidget* front,
                    QWidget* parent);

    void InitDialog() override;
    // Whether OK may close: the base asks nothing more.
    virtual bool IsComplete() const { return true; }

private:
    void FillControls();
    bool ReadControls();
    void OnLimitTypeClicked();

    QVBoxLayout* m_layout;
    CLimitsBox* m_limits = nullptr;
};
