#pragma once

#include "model/IFitObserver.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

class CAnimateCtrl;
class CMix;
class IEditItemFrame;
class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Fit Mix to Specification", the modeless dialog of a mix editor: Go fits
// the mix's proportions to the specification chosen in the editor's band
// (CMix::FitToSpec) with this dialog as the fit's observer, showing the
// passes on the progress bar, the deviation reached and a turning
// animation; Stop asks the fit to stop at the end of its pass. Close (and
// Escape, and the close box) stops the fit too and tells the editor
// (WM_KIV_FITDLGCANCEL), and hides the dialog, which keeps its options
// until the editor shows it again. The options and the position live in
// the settings section "CMixFitDlg"; the editor writes them (SaveSettings)
// when it closes.
//
// The editor destroys the dialog while its document is still whole (the
// dialog's destruction asks a running fit to stop). GUI thread only.
class CMixFitDlg : public QDialog, public IFitObserver
{
    Q_OBJECT

public:
    static constexpr unsigned kDialogId = 198;
    static constexpr unsigned kMaxIterations = 32767;

    // The dialog of the editor frame, whose window is editor.
    CMixFitDlg(IEditItemFrame& frame, QWidget* editor);
    ~CMixFitDlg() override;

    // The options from the controls (true), checked, or into them (false).
    bool UpdateData(bool bSaveAndValidate);
    // Writes the options and the position to "CMixFitDlg".
    void SaveSettings();

    // Go, Stop and Close.
    void OnOK();
    void OnStop();
    void reject() override;

    // From Go until its fit has returned.
    bool IsFitting() const { return m_bFitting; }
    bool IsRealTimeDisplay() const { return m_bRealTimeDisplay; }
    bool IsUnlockedOnly() const { return m_bUnlockedOnly; }
    unsigned GetIterations() const { return m_nIterations; }

    // --- the fit's observer -------------------------------------------------
    void ShowProgress(int pass, double deviation) override;
    // Every view of the editor shows the values of the pass.
    void RefreshViews() override;
    void ProcessPendingInput() override;

signals:
    // Go starts a fit (the mix's lists must not change until FitEnded).
    void FitStarted();
    // Go's fit has returned (the mix may change again).
    void FitEnded();

private:
    CMix* GetMix() const;
    void SetIdle(bool idle);
    // Whether the fit's progress and the user's input are due on screen.
    bool IsScreenDue() const;
    void ShowLastProgress();
    void OnHelp();

    IEditItemFrame& m_frame;
    QPointer<QWidget> m_pEditor;
    CAnimateCtrl* m_animate;
    QProgressBar* m_progress;
    QCheckBox* m_realTimeCheck;
    QCheckBox* m_unlockedCheck;
    QLineEdit* m_iterationsEdit;
    QLineEdit* m_deviationEdit;
    QPushButton* m_goButton;
    QPushButton* m_stopButton;
    QPushButton* m_closeButton;
    QPushButton* m_helpButton;
    bool m_bRealTimeDisplay = false;
    bool m_bUnlockedOnly = true;
    unsigned m_nIterations = 100;
    // Since the fit last ran the user's input.
    QElapsedTimer m_sinceInput;
    // The last pass reported, and whether the dialog shows it yet.
    int m_nLastPass = 0;
    double m_lastDeviation = 0.0;
    bool m_bProgressShown = true;
    bool m_bFitting = false;
};
