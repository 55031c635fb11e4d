#pragma once

#include "model/IFitObserver.h"

// The observer of a fit: counts the passes and hands every call on to
// relay, if any; alone (the model's fit) it shows nothing and has no input
// to run.
class PassCounter final : public IFitObserver
{
public:
    explicit PassCounter(IFitObserver* relay = nullptr) : m_relay(relay) {}
    void ShowProgress(int pass, double deviation) override
    {
        passes = pass;
        if (m_relay)
            m_relay->ShowProgress(pass, deviation);
    }
    void RefreshViews() override
    {
        if (m_relay)
            m_relay->RefreshViews();
    }
    void ProcessPendingInput() override
    {
        if (m_relay)
            m_relay->ProcessPendingInput();
    }
    int passes = 0;

private:
    IFitObserver* m_relay;
};
