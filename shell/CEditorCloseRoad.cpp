/*
 * Takes a group of editors through a joint close in separate passes: stop running work, ask, save,
 * close. Ask leaves each answer in its step and Finish acts on them, so Finish belongs after an
 * Ask that returned true.
 */
#include "shell/CEditorCloseRoad.h"

#include <algorithm>

CEditorCloseRoad::CEditorCloseRoad(const QList<CEditItemFrame*>& editors, std::function<void()> resume)
    : m_resume(std::move(resume))
{
    for (CEditItemFrame* editor : editors)
        m_steps.append({ editor });
}

bool CEditorCloseRoad::StopWork()
{
    bool any = false;
    for (const Step& step : std::as_const(m_steps)) {
        // The guarded pointer turns null when an editor is deleted, so one that has gone is
        // skipped.
        if (step.editor && step.editor->IsBusy()) {
            step.editor->StopWork();
            any = true;
        }
    }
    return any;
}

bool CEditorCloseRoad::IsBusy() const
{
    return std::any_of(m_steps.begin(), m_steps.end(),
                       [](const Step& step) { return step.editor && step.editor->IsBusy(); });
}

bool CEditorCloseRoad::Ask()
{
    // A question's own event loop may see an editor go.
    for (Step& step : m_steps) {
        if (!step.editor)
            continue;
        step.answer = step.editor->AskToClose();
        if (step.answer == CEditItemFrame::CloseAnswer::Cancel)
            return false;
    }
    return true;
}

bool CEditorCloseRoad::Finish(const std::function<void(CEditItemFrame*)>& destroy)
{
    // Saving is a pass of its own: if the third save fails, the first two are stored but all
    // editors stay open.
    for (const Step& step : std::as_const(m_steps))
        if (step.editor && step.answer == CEditItemFrame::CloseAnswer::Save && !step.editor->Save())
            return false;
    for (const Step& step : std::as_const(m_steps)) {
        if (!step.editor)
            continue;
        step.editor->FinishClose();
        destroy(step.editor);
    }
    return true;
}

void CEditorCloseRoad::Resume() const
{
    if (m_resume)
        m_resume();
}
