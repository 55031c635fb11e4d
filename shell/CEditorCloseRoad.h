#pragma once

#include "editors/CEditItemFrame.h"

#include <QList>
#include <QPointer>
#include <functional>

// The editors that one road of the explorer closes together (Exit,
// Disconnect, Remove Datasource, Restore, Upgrade). Every save question is
// asked before anything closes, and nothing closes until all are answered:
// a Cancel, or a save that fails, keeps every editor as it was. An editor
// whose work runs (a mix's fit) changes its item until the work returns:
// the road asks it to stop and asks no question until it has, as the
// editor's own close does. GUI thread only.
class CEditorCloseRoad
{
public:
    // The editors in the order of their questions; resume is what to run
    // once the road has finished after waiting, to complete the operation
    // that asked for it.
    CEditorCloseRoad(const QList<CEditItemFrame*>& editors, std::function<void()> resume);

    // Asks every busy editor to stop; false when none was busy.
    bool StopWork();
    // An editor still works.
    bool IsBusy() const;
    // Asks each editor its close question, in order; false at a Cancel.
    bool Ask();
    // Saves what the answers asked to save; then, when every save worked,
    // each editor finishes its close and destroy takes it away. False when
    // a save failed (nothing has closed then).
    bool Finish(const std::function<void(CEditItemFrame*)>& destroy);
    void Resume() const;

private:
    struct Step
    {
        QPointer<CEditItemFrame> editor;
        CEditItemFrame::CloseAnswer answer = CEditItemFrame::CloseAnswer::Close;
    };
    QList<Step> m_steps;
    std::function<void()> m_resume;
};
