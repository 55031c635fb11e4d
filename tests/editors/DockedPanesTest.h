#pragma once

#include "tests/editors/GradingPanesTest.h"

#include "editors/CEditMixFrame.h"
#include "editors/CEditSampleFrame.h"
#include "editors/CEditSpecFrame.h"
#include "model/CItemDocument.h"
#include "platform/ui/CKivNotice.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <initializer_list>
#include <utility>

class CFlexGrid;

namespace editortest {

// Fluids of the schema's initial rows.
inline constexpr int32_t kWater = 1;
inline constexpr int32_t kBitumen = 2;
inline constexpr int32_t kOil = 3;

// An editor that tells which of its fluid operations its panes asked for.
template <class Frame>
class Recording : public Frame
{
public:
    using Frame::Frame;
    QStringList calls;

    void EditFluidContent() override { calls << QStringLiteral("EditFluidContent"); }
    void EditInitialMass() override { calls << QStringLiteral("EditInitialMass"); }
    void DeleteFluid() override { calls << QStringLiteral("DeleteFluid"); }
    void EditSelectedFluidSpec() override { calls << QStringLiteral("EditSelectedFluidSpec"); }
};
using RecordingSampleFrame = Recording<CEditSampleFrame>;
using RecordingMixFrame = Recording<CEditMixFrame>;
using RecordingSpecFrame = Recording<CEditSpecFrame>;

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
        m_testPanes.append(pane);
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

    // A recording editor of the stored item (or of the document), shown.
    template <class Frame> std::unique_ptr<Frame> OpenRecording(uint8_t kind, int32_t id)
    {
        auto document = std::make_unique<CItemDocument>();
        document->SetItemRef(1, kind, id);
        return OpenRecordingDocument<Frame>(std::move(document));
    }
    template <class Frame>
    std::unique_ptr<Frame> OpenRecordingDocument(std::unique_ptr<CItemDocument> document)
    {
        auto frame = std::make_unique<Frame>(std::move(document));
        frame->SetNotifyWnd(&recorder);
        frame->InitialUpdateFrame(true);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        return frame;
    }
    // The editor of the stored item as a screen of that size shows it:
    // opened normally at the size, with no layout stored; then, when spec
    // names one, the user picks the first linked specification with the
    // keyboard.
    std::unique_ptr<CEditItemFrame> OpenSized(uint8_t kind, int32_t id, QSize size,
                                              const QString& spec = QString());
    // The same as the editor starts with no layout stored: maximised.
    std::unique_ptr<CEditItemFrame> OpenAsStarted(uint8_t kind, int32_t id, const QString& spec = QString());
    // The user picks the first linked specification, named spec, with the
    // keyboard; nothing when spec is empty.
    static void PickFirstSpec(CEditItemFrame& frame, const QString& spec);
    // The user selects the grid's row and strikes the key on it, or
    // double-clicks it (Qt::Key_unknown).
    static void UserActsOnRow(CFlexGrid& grid, int row, Qt::Key key);

    // The editor's notice to its views, and to the panes the test docked
    // where the editor does not tell panes it did not make itself (a pane
    // it reaches hears the notice twice, which changes nothing).
    void Refresh(CEditItemFrame& frame, int flags = 0) { Tell(frame, WM_KIV_REFRESHVIEWS, flags); }
    void SelectSpec(CEditItemFrame& frame, int index) { Tell(frame, WM_KIV_SELECTSPEC, index); }
    void Tell(CEditItemFrame& frame, QEvent::Type type, int32_t lParam)
    {
        frame.SendToViews(type, 0, lParam, nullptr);
        for (QObject* pane : m_testPanes)
            if (pane && pane->parent() == &frame) {
                CKivNotice notice(type, 0, lParam);
                QCoreApplication::sendEvent(pane, &notice);
            }
    }
    QList<QPointer<QObject>> m_testPanes;
    // The texts of one row of any grid.
    static QStringList RowOf(const CFlexGrid& grid, int row);
    // The texts of a menu's entries, "-" for a separator.
    static QStringList Texts(const QMenu& menu);
};

} // namespace editortest
