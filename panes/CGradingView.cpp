#include "panes/CGradingView.h"

#include "model/CMix.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "panes/CGradingPlot.h"
#include "panes/FindEditItemFrame.h"
#include "panes/FrameDragEvents.h"
#include "panes/IEditItemFrame.h"
#include "panes/ItemGrading.h"
#include "panes/PaneCommands.h"
#include "platform/CNumberText.h"
#include "platform/CProfile.h"
#include "platform/ui/CCommandTable.h"
#include "platform/ui/CDialogData.h"
#include "platform/ui/CKivNotice.h"
#include "platform/UserPreferences.h"

#include <QAction>
#include <QClipboard>
#include <QDragMoveEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("GradingView");
constexpr int kFlashMs = 2000;
constexpr int32_t kBlack = 0;

} // namespace

CGradingView::CGradingView(QWidget* parent)
    : QWidget(parent), m_plot(new CGradingPlot(this)), m_pFlashTimer(new QTimer(this))
{
    m_plot->setObjectName(QStringLiteral("gradingPlot"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_plot);
    setAcceptDrops(true);
    m_pFlashTimer->setSingleShot(true);
    connect(m_pFlashTimer, &QTimer::timeout, this, &CGradingView::OnFlashTimer);
    connect(m_plot, &CGradingPlot::MouseOverGraph, this, [this](double dSize, double dPassing) {
        m_dMouseSize = dSize;
        m_dMousePassing = dPassing;
    });
    connect(m_plot, &CGradingPlot::ContextMenu, this, &CGradingView::OnGraphContextMenu);
}

CGradingView::~CGradingView()
{
    m_plot->ClearAllPoints();
    m_plot->ClearAllSpecs();
}

bool CGradingView::CreateControl()
{
    if (m_plot->CreateControl() == S_OK)
        return true;
    if (!m_pFailure) {
        m_pFailure = new QLabel(tr("The grading plot could not be created, so no graph can be "
                                   "shown. Install the program again to repair it."),
                                this);
        m_pFailure->setObjectName(QStringLiteral("plotFailure"));
        m_pFailure->setAlignment(Qt::AlignCenter);
        m_pFailure->setWordWrap(true);
        layout()->addWidget(m_pFailure);
        m_plot->hide();
    }
    return false;
}

void CGradingView::OnInitialUpdate()
{
    m_plot->SetSemiLog(CProfile::GetInt(kSection, QStringLiteral("SemiLog"), 1));
    m_plot->SetLargestSieveFirst(CProfile::GetInt(kSection, QStringLiteral("LargestSieveFirst"), 1));
    m_plot->SetGraphPaper(CProfile::GetInt(kSection, QStringLiteral("GraphPaper"), 0));
    m_plot->SetCrossHairs(CProfile::GetInt(kSection, QStringLiteral("CrossHairs"), 0));
    RefreshPlot();
    UpdateCostField();
}

void CGradingView::SaveSettings()
{
    // Without its control the plot holds no options, only zeros.
    if (!m_plot->IsCreated())
        return;
    CProfile::WriteInt(kSection, QStringLiteral("SemiLog"), m_plot->GetSemiLog());
    CProfile::WriteInt(kSection, QStringLiteral("LargestSieveFirst"),
                       m_plot->GetLargestSieveFirst());
    CProfile::WriteInt(kSection, QStringLiteral("GraphPaper"), m_plot->GetGraphPaper());
    CProfile::WriteInt(kSection, QStringLiteral("CrossHairs"), m_plot->GetCrossHairs());
}

IEditItemFrame* CGradingView::GetEditItemFrame() const
{
    return FindEditItemFrame(this);
}

bool CGradingView::IsReadOnly() const
{
    const IEditItemFrame* frame = GetEditItemFrame();
    return !frame || frame->IsReadOnly();
}

CItem* CGradingView::GetItem() const
{
    const IEditItemFrame* frame = GetEditItemFrame();
    return frame ? frame->GetItem() : nullptr;
}

// --- the curves ------------------------------------------------------------------

void CGradingView::RefreshPlot()
{
    m_plot->ClearAllPoints();
    m_plot->ClearAllSpecs();
    CItem* item = GetItem();
    if (!item)
        return;
    switch (item->GetKind()) {
    case KindSample:
        RefreshSample(item);
        break;
    case KindMix:
        RefreshMix(item);
        break;
    case KindSpec:
        AddSpecEnvelope(static_cast<CSpec&>(*item), true);
        break;
    default:
        break;
    }
}

void CGradingView::RefreshSample(CItem* item)
{
    auto& sample = static_cast<CSample&>(*item);
    m_plot->SetNumGraphs(1);
    m_plot->SetPlotColour(0, kBlack);
    m_plot->SetPlotWidth(0, 2);
    m_plot->SetPlotStyle(0, 0);
    // A sample without solids has no grading: its ticks, but no curve.
    const bool computable = sample.IsGradingComputable();
    for (int i = 0; i < sample.GetSieveCount(); ++i) {
        CItem* sieve = sample.GetSieve(i);
        const double size = GetSieveSize(sieve);
        if (computable)
            m_plot->SetPlotPoint(0, size, sample.GetFractionPassing(i));
        m_plot->SetTickPoint(size, sieve->GetName());
    }
    if (CSpec* spec = GetChosenSpec(item, m_nSpecIndex))
        AddSpecEnvelope(*spec, true);
}

void CGradingView::RefreshMix(CItem* item)
{
    auto& mix = static_cast<CMix&>(*item);
    CItemArray sieves = mix.GetSieves();
    CSpec* spec = GetChosenSpec(item, m_nSpecIndex);
    if (spec)
        sieves.Append(spec->GetSieves());
    double maxSize = 1.0;
    double minSize = 1.0;
    for (int k = 0; k < sieves.GetSize(); ++k) {
        const double size = GetSieveSize(sieves.GetAt(k));
        maxSize = k == 0 ? size : std::max(maxSize, size);
        minSize = k == 0 ? size : std::min(minSize, size);
    }
    const int n = mix.GetGradedConstituentCount();
    m_plot->SetNumGraphs(int16_t(n + 1));
    m_plot->SetPlotColour(0, kBlack);
    m_plot->SetPlotWidth(0, 2);
    m_plot->SetPlotStyle(0, 0);
    const auto within = [&](double size) { return size >= minSize && size <= maxSize; };
    for (int k = 0; k < n; ++k) {
        const auto g = int16_t(k + 1);
        m_plot->SetPlotColour(g, int32_t(mix.GetGradedConstituentColour(k)));
        m_plot->SetPlotWidth(g, 1);
        m_plot->SetPlotStyle(g, 0);
        CItem* constituent = mix.GetGradedConstituent(k);
        if (auto* sample = dynamic_cast<CSample*>(constituent)) {
            if (!sample->IsGradingComputable())
                continue;
            for (int i = 0; i < sample->GetSieveCount(); ++i)
                if (const double size = GetSieveSize(sample->GetSieve(i)); within(size))
                    m_plot->SetPlotPoint(g, size, sample->GetFractionPassing(i));
            for (int s = 0; s < sieves.GetSize(); ++s)
                m_plot->SetPlotPoint(g, GetSieveSize(sieves.GetAt(s)),
                                     sample->GetFractionPassingBySieveId(sieves.GetAt(s)->GetId()));
        } else if (auto* inner = dynamic_cast<CMix*>(constituent)) {
            const CItemArray own = inner->GetSieves();
            for (int i = 0; i < own.GetSize(); ++i)
                if (const double size = GetSieveSize(own.GetAt(i)); within(size))
                    m_plot->SetPlotPoint(g, size,
                                         inner->GetFractionPassingBySieveId(own.GetAt(i)->GetId()));
            for (int s = 0; s < sieves.GetSize(); ++s)
                m_plot->SetPlotPoint(g, GetSieveSize(sieves.GetAt(s)),
                                     inner->GetFractionPassingBySieveId(sieves.GetAt(s)->GetId()));
        }
    }
    for (int s = 0; s < sieves.GetSize(); ++s) {
        CItem* sieve = sieves.GetAt(s);
        const double size = GetSieveSize(sieve);
        m_plot->SetPlotPoint(0, size, mix.GetFractionPassingBySieveId(sieve->GetId()));
        m_plot->SetTickPoint(size, sieve->GetName());
    }
    if (spec)
        AddSpecEnvelope(*spec, false);
}

void CGradingView::AddSpecEnvelope(CSpec& spec, bool bTicks)
{
    for (int j = 0; j < spec.GetSieveCount(); ++j) {
        CItem* sieve = spec.GetSieve(j);
        const double size = GetSieveSize(sieve);
        const double lower = std::max(spec.GetSieveMin(j), 0.0);
        const double upper = spec.GetSieveMax(j) < 0.0 ? 1.0 : spec.GetSieveMax(j);
        m_plot->AddPercPassingSpec(size, lower, upper);
        if (bTicks)
            m_plot->SetTickPoint(size, sieve->GetName());
    }
}

// --- flash, cost, copy ---------------------------------------------------------------

void CGradingView::FlashConstituent(int i)
{
    // By position: the contained mixes and the samples come first among the
    // constituents as among the curves, and an id may be shared by items of
    // two kinds.
    auto* mix = dynamic_cast<CMix*>(GetItem());
    if (!mix || i < 0 || i >= mix->GetGradedConstituentCount())
        return;
    m_plot->FlashOn(int16_t(i + 1));
    m_pFlashTimer->start(kFlashMs);
}

bool CGradingView::IsFlashing() const
{
    return m_pFlashTimer->isActive();
}

void CGradingView::OnFlashTimer()
{
    m_plot->FlashOff();
}

void CGradingView::UpdateCostField()
{
    auto* mix = dynamic_cast<CMix*>(GetItem());
    if (IEditItemFrame* frame = GetEditItemFrame(); mix && frame)
        frame->ShowCost(CNumberText::Cost(GetCurrencySymbol(), mix->GetCost()));
}

QImage CGradingView::GraphImage() const
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    m_plot->PrintClient(painter, rect());
    return image;
}

void CGradingView::OnCopyGraph()
{
    QGuiApplication::clipboard()->setImage(GraphImage());
}

// --- the menu and the commands ---------------------------------------------------------

QMenu* CGradingView::CreateContextMenu(QWidget* parent) const
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("graphMenu"));
    const IEditItemFrame* frame = GetEditItemFrame();
    if (!frame)
        return menu;
    CCommandTable& commands = frame->Commands();
    commands.UpdateActions();
    const auto add = [&](QMenu* to, int id) {
        if (QAction* action = commands.Action(id))
            to->addAction(action);
    };
    // Cross-hairs takes C here, as in the View menu.
    AddNamedEntry(*menu, commands, ID_COPY_GRAPH, tr("Copy &Graph"));
    menu->addSeparator();
    add(menu, ID_GRAPH_PAPER);
    add(menu, ID_GRAPH_CROSSHAIRS);
    QMenu* style = menu->addMenu(tr("Graph &Style"));
    add(style, ID_GRAPH_LINEAR);
    add(style, ID_GRAPH_SEMILOG);
    QMenu* order = menu->addMenu(tr("Sieve &Order"));
    add(order, ID_SIEVE_LARGEST_FIRST);
    add(order, ID_SIEVE_SMALLEST_FIRST);
    if (const CItem* item = frame->GetItem(); !item || item->GetKind() != KindSpec) {
        menu->addSeparator();
        add(menu, ID_VIEW_PIE_CHART);
    }
    return menu;
}

void CGradingView::OnGraphContextMenu(int x, int y)
{
    const QPoint point =
        x == -1 && y == -1 ? mapToGlobal(QPoint(0, 0)) + QPoint(5, 5) : QPoint(x, y);
    // Owned by the editor window, whose commands the items are.
    QMenu* menu = CreateContextMenu(window());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(point);
}

void CGradingView::PrepareToPrint()
{
    if (IEditItemFrame* frame = GetEditItemFrame())
        frame->SendToViews(WM_KIV_REFRESHVIEWS, 0, CKivNotice::RefreshHiddenPanes, nullptr);
}

void CGradingView::InstallCommands(CCommandTable& commands)
{
    commands.Handle(ID_GRAPH_LINEAR, [this] { SetSemiLog(0); });
    commands.Handle(ID_GRAPH_SEMILOG, [this] { SetSemiLog(1); });
    commands.Handle(ID_COPY_GRAPH, [this] { OnCopyGraph(); });
}

void CGradingView::UpdateActions(CCommandTable& commands) const
{
    const bool created = m_plot->IsCreated();
    const bool semiLog = m_plot->GetSemiLog() != 0;
    commands.Enable(ID_GRAPH_LINEAR, created);
    commands.Enable(ID_GRAPH_SEMILOG, created);
    commands.Enable(ID_COPY_GRAPH, created);
    commands.Check(ID_GRAPH_LINEAR, created && !semiLog);
    commands.Check(ID_GRAPH_SEMILOG, created && semiLog);
}

void CGradingView::SetSemiLog(int value)
{
    m_plot->SetSemiLog(value);
    m_plot->Invalidate();
}

// --- notices and drags ------------------------------------------------------------------

bool CGradingView::event(QEvent* event)
{
    if (event->type() == WM_KIV_REFRESHVIEWS) {
        RefreshPlot();
        m_plot->Invalidate();
        UpdateCostField();
        return true;
    }
    if (event->type() == WM_KIV_SELECTSPEC) {
        m_nSpecIndex = static_cast<CKivNotice*>(event)->Second();
        RefreshPlot();
        m_plot->Invalidate();
        return true;
    }
    return QWidget::event(event);
}

void CGradingView::dragEnterEvent(QDragEnterEvent* event)
{
    ForwardDragMove(GetEditItemFrame(), event);
}

void CGradingView::dragMoveEvent(QDragMoveEvent* event)
{
    ForwardDragMove(GetEditItemFrame(), event);
}

void CGradingView::dropEvent(QDropEvent* event)
{
    ForwardDrop(GetEditItemFrame(), event);
}
