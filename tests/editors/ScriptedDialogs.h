#pragma once

#include "platform/ui/CDialogRunner.h"
#include "platform/ui/CQtPrompter.h"
#include "tests/shell/DialogUser.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace editortest {

// Answers the editor's next dialogs through the runner, as a user at them:
// each is shown, then given to answer, whose result the editor gets.
class ScriptedDialogs
{
public:
    explicit ScriptedDialogs(std::function<int(QDialog&)> answer)
        : m_saved(CDialogRunner::SetHandler([this, answer](QDialog& dialog) {
              ++runs;
              dialog.show();
              return answer(dialog);
          }))
    {
    }
    ~ScriptedDialogs() { CDialogRunner::SetHandler(m_saved); }
    int runs = 0;

private:
    CDialogRunner::Handler m_saved;
};

// The program's own message boxes in place of the script's answers, as long
// as it lives: they come to the dialog runner as dialogs.
class RealMessageBoxes
{
public:
    explicit RealMessageBoxes(CPrompter& script)
        : m_script(script)
    {
    }
    ~RealMessageBoxes() { CPrompter::Install(&m_script); }

private:
    CPrompter& m_script;
    CQtPrompter m_boxes;
};

// Clicks the dialog's OK button and gives what the dialog ended with.
inline int PressOk(QDialog& dialog)
{
    QTest::mouseClick(kivtest::Control<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
    return dialog.result();
}

} // namespace editortest
