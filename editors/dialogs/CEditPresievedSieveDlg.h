#pragma once

#include "editors/dialogs/CValueDlg.h"

class QButtonGroup;
class QLineEdit;

// "Edit Sieve Data" of a sample entered by percentages: the percentage
// retained on a sieve or the percentage passing it, bounded by the total
// (the percentage passing the sieve above, 100 for the largest). Only the
// field of the chosen way can be typed into; leaving a field brings the
// other into line, and at OK the field of the chosen way decides. The
// editor takes m_fRetained. Objects: "retainedRadio", "passingRadio",
// "retainedEdit", "passingEdit".
class CEditPresievedSieveDlg : public CValueDlg
{
    Q_OBJECT

public:
    enum EntryMode { Retained = 0, Passing = 1 };

    explicit CEditPresievedSieveDlg(CPrompter& prompter, QWidget* parent = nullptr);

    float m_fTotal = 100.0f;
    int m_nEntryMode = Retained;
    float m_fPassing = 0.0f;
    float m_fRetained = 0.0f;

    void accept() override;

protected:
    void InitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillControls();
    bool ReadControls();
    void EnableByMode();
    // Both fields, read without a message: false unless both are numbers
    // from 0 to 100.
    bool PeekControls(float& passing, float& retained) const;
    void ShowDerivedFromRetained(float retained);
    void ShowDerivedFromPassing(float passing);

    QButtonGroup* m_mode;
    QLineEdit* m_retainedEdit;
    QLineEdit* m_passingEdit;
};
