#pragma once

#include "model/IFitObserver.h"

// The observer of a fit made by the model alone: counts the passes, shows
// nothing and has no input to run.
class PassCounter final : public IFitObserver
{
public:
    void ShowProgress(int pass, double) override { passes = pass; }
    void RefreshViews() override {}
    void ProcessPendingInput() override {}
    int passes = 0;
};
