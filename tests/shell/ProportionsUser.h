#pragma once

#include "editors/CEditMixFrame.h"
#include "panes/CSizeDockPropsBar.h"
#include "tests/shell/ExplorerUser.h"

#include <QStringList>
#include <QTest>

namespace kivtest {

// What a user does with, and reads off, a mix editor's proportions pane.
struct ProportionsUser
{
    static CMegaListCtrl& Rows(CEditMixFrame& editor) { return editor.GetPropsBar()->List(); }
    // A click on a cell (a Locked box, a slider's strip), then the event loop.
    static void ClickCell(CEditMixFrame& editor, int row, int col)
    {
        QRect rect;
        ASSERT_TRUE(Rows(editor).GetCellRect(row, col, rect));
        QTest::mouseClick(Rows(editor).viewport(), Qt::LeftButton, {}, rect.center());
        ExplorerUserTest::Settle();
    }
    // The percentages the rows show.
    static QStringList Percents(CEditMixFrame& editor)
    {
        QStringList shown;
        for (int row = 0; row < Rows(editor).GetItemCount(); ++row)
            shown << Rows(editor).topLevelItem(row)->text(CSizeDockPropsBar::ColPercent);
        return shown;
    }
};

} // namespace kivtest
