#pragma once

// The editor's side of a running fit of a mix (the fit dialog with its mix
// editor). Everything runs on the GUI thread; the fit calls these between
// passes.
//
// While a fit runs (CMix::IsFitRunning) the editor must keep the mix alive:
// it refuses to close and to remove constituents or specifications, and may
// instead ask the fit to stop (CMix::CancelFit) and act once FitToSpec has
// returned. The observer itself may go away only inside
// ProcessPendingInput and only after it has asked the fit to stop: the fit
// then calls nothing more on it.
class IFitObserver
{
public:
    // After each pass: the pass number (from 1) and the deviation reached.
    virtual void ShowProgress(int pass, double deviation) = 0;
    // With the real-time display on: every view and pane redraws the mix's
    // values before the fit goes on.
    virtual void RefreshViews() = 0;
    // Lets the input that arrived during the pass run (the Stop button,
    // repaints).
    virtual void ProcessPendingInput() = 0;

protected:
    ~IFitObserver() = default;
};
