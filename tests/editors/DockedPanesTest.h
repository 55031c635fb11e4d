#pragma once

#include "tests/editors/GradingPanesTest.h"

#include "platform/ui/CKivNotice.h"

#include <initializer_list>
#include <utility>

class CFlexGrid;

namespace editortest {

// Fluids of the schema's initial rows.
inline constexpr int32_t kWater = 1;
inline constexpr int32_t kBitumen = 2;
inline constexpr int32_t kOil = 3;

// The fluid, cost and pie panes docked in real editors on a SQLite source,
// each as its editor docks it: made with the editor as parent, docked, its
// commands among the editor's.
class DockedPanesTest : public GradingPanesTest
{
protected:
    template <class Pane> Pane* Dock(CEditItemFrame& frame)
    {
        // The editor's own, where it has one.
        if (auto* own = frame.findChild<Pane*>(QString(), Qt::FindDirectChildrenOnly))
            return own;
        auto* pane = new Pane(&frame);
        frame.addDockWidget(Qt::RightDockWidgetArea, pane);
        pane->show();
        pane->InstallCommands(frame.Commands());
        return pane;
    }

    // A stored sample of this gross mass holding these fluid masses and
    // masses retained (and the specification, when given), its id.
    int32_t StoreWetSample(double grossMass,
                           std::initializer_list<std::pair<int32_t, double>> fluids,
                           std::initializer_list<std::pair<int32_t, double>> masses = {},
                           int32_t specId = 0, bool presieved = false);
    // A stored specification of these fluid limits (max, min, basis), its id.
    struct FluidLimit
    {
        int32_t fluid;
        double max;
        double min;
        int basis;
    };
    int32_t StoreFluidLimits(std::initializer_list<FluidLimit> limits);

    static void Refresh(CEditItemFrame& frame, int flags = 0)
    {
        frame.SendToViews(WM_KIV_REFRESHVIEWS, 0, flags, nullptr);
    }
    // The texts of one row of any grid.
    static QStringList RowOf(const CFlexGrid& grid, int row);
    // The texts of a menu's entries, "-" for a separator.
    static QStringList Texts(const QMenu& menu);
};

} // namespace editortest
