#pragma once

#include "editors/CEditMixFrame.h"
#include "editors/CMixFitDlg.h"
#include "editors/EditorCommands.h"
#include "panes/CAutoWidthCombo.h"
#include "panes/PaneCommands.h"
#include "tests/shell/DialogUser.h"
#include "tests/shell/ExplorerUser.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace kivtest {

// What a user does in a mix editor to fit it: the specification chosen,
// the fit dialog's options set and Go pressed.
struct MixFitUser
{
    // The first linked specification chosen in the selector.
    static void ChooseSpec(CEditMixFrame& editor)
    {
        CAutoWidthCombo* combo = editor.GetSpecCombo();
        ASSERT_NE(combo, nullptr);
        ASSERT_GT(combo->count(), 1);
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        ExplorerUserTest::Settle();
    }
    // The fit dialog from the Mix menu, Go pressed with these passes at most
    // (during runs inside the fit's first pass).
    static void Fit(CEditMixFrame& editor, int passes, bool realTime,
                    const std::function<void()>& during = {})
    {
        if (!editor.GetFitDlg() || !editor.GetFitDlg()->isVisible())
            ExplorerUserTest::PickInEditor(editor, ID_FIT_TO_SPEC);
        CMixFitDlg* dialog = editor.GetFitDlg();
        ASSERT_NE(dialog, nullptr);
        auto* check = Control<QCheckBox>(dialog, "realTimeCheck");
        if (check->isChecked() != realTime)
            Click(check);
        Type(Control<QLineEdit>(dialog, "iterationsEdit"), QString::number(passes));
        if (during)
            QTimer::singleShot(0, dialog, during);
        QTest::mouseClick(Control<QPushButton>(dialog, "goButton"), Qt::LeftButton);
        ExplorerUserTest::Settle();
    }
    // The deviation the fit dialog shows.
    static double ShownDeviation(CEditMixFrame& editor)
    {
        return Control<QLineEdit>(editor.GetFitDlg(), "deviationEdit")->text().toDouble();
    }
};

} // namespace kivtest
