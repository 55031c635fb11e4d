/*
 * Turns the edited sample or mix into labelled pie slices and draws them. FillSlices picks a
 * filler by the item's kind, the filler picks the quantities by the view, and AddSlice stores them
 * in three parallel lists. Render draws from those lists, for the screen and for the clipboard
 * image alike, so both show the same pie. Refill and SetView rebuild the lists and then ask the
 * dock for room, since other labels can need another width.
 */
#include "panes/CSizeDockPie.h"

#include "model/CItemArray.h"
#include "model/CMix.h"
#include "model/CSample.h"
#include "panes/IEditItemFrame.h"
#include "panes/PaneCommands.h"
#include "platform/ui/CCommandTable.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>

namespace {

// Shares below these are too small to show as a slice.
constexpr double kMinMass = 0.00001;
constexpr double kMinShare = 0.0009;

QString ViewCaption(int view)
{
    switch (view) {
    case CSizeDockPie::ParticleSize:
        return QStringLiteral("Particle Size");
    case CSizeDockPie::MixProportions:
        return QStringLiteral("Mix Proportions");
    default:
        return QStringLiteral("Breakdown");
    }
}

} // namespace

CSizeDockPie::CSizeDockPie(QWidget* parent)
    : CSizeDockBar(ViewCaption(Breakdown), kBarID, parent), m_pChart(new QWidget(this))
{
    m_pChart->setObjectName(QStringLiteral("pieChart"));
    m_pChart->setMinimumSize(60, 60);
    // The chart paints everything itself, white background included.
    m_pChart->setAttribute(Qt::WA_OpaquePaintEvent);
    // The chart is a plain QWidget without a class of its own, so its paint and resize events are
    // handled in eventFilter.
    m_pChart->installEventFilter(this);
    setWidget(m_pChart);
    m_chart.SetPercentDecimals(1);
}

void CSizeDockPie::SetView(int view)
{
    // The view is not checked against the item's kind: Particle Size on a mix matches no branch in
    // FillMix and leaves the pie without slices.
    m_nView = view;
    setWindowTitle(ViewCaption(view));
    FillSlices();
    // Another title too: the pane asks in any case.
    AskForRoom(QSize());
}

QSize CSizeDockPie::ContentNeeds() const
{
    // Past this the chart has all it can use of any screen.
    constexpr int kMostWidth = 4000;
    // The width is worked out again when the chart's height or the labels differ from the last
    // call; a change of values alone keeps the stored one. The stored height starts at -1, which
    // no widget has, so the first call computes.
    if (m_pChart->height() != m_nNeedsHeight || m_labels != m_needsLabels) {
        m_nNeedsHeight = m_pChart->height();
        m_needsLabels = m_labels;
        m_nNeededWidth = m_chart.NeededWidth(
            m_nNeedsHeight, std::span<const QString>(m_labels.cbegin(), m_labels.cend()), kMostWidth);
    }
    return { m_nNeededWidth, m_pChart->minimumHeight() };
}

// --- the slices -------------------------------------------------------------------------

void CSizeDockPie::Refill()
{
    // Measured before FillSlices replaces the labels, as the earlier needs could not be found
    // afterwards.
    const QSize needsBefore = ContentNeeds();
    FillSlices();
    AskForRoom(needsBefore);
}

void CSizeDockPie::FillSlices()
{
    CItem* item = GetItem();
    // Without an item the last slices stay as they are and no repaint is asked for.
    if (!item)
        return;
    // The lists share one index, so they are emptied together. An item that is neither sample nor
    // mix ends with an empty pie.
    m_values.clear();
    m_labels.clear();
    m_colours.clear();
    m_bUseColours = false;
    if (item->GetKind() == KindSample)
        FillSample(*item);
    else if (item->GetKind() == KindMix)
        FillMix(*item);
    m_pChart->update();
}

void CSizeDockPie::AddSlice(float value, const QString& label, uint32_t colour)
{
    // Slices past the cap are dropped before any list grows, which keeps the three equally long.
    if (int(m_values.size()) >= kMaxSlices)
        return;
    m_values.push_back(value);
    m_labels.append(label);
    m_colours.push_back(colour);
}

void CSizeDockPie::FillSample(CItem& item)
{
    auto& sample = static_cast<CSample&>(item);
    if (m_nView == Breakdown) {
        for (int i = 0; i < sample.GetFluidCount(); ++i) {
            const double mass = sample.GetFluidMass(i);
            if (mass > 0.0 && mass >= kMinMass)
                AddSlice(float(mass), sample.GetFluid(i)->GetName());
        }
        // Added without a threshold, unlike the fluids, so a sample with no fluid still gets a
        // slice.
        AddSlice(float(sample.GetDryMass()), QStringLiteral("Sieved Mass"));
    } else if (m_nView == ParticleSize) {
        const int count = sample.GetSieveCount();
        for (int i = 0; i < count; ++i) {
            const double mass = sample.GetMassRetained(i);
            // Negated as a whole so that a NaN mass, which fails both comparisons, is skipped as
            // well.
            if (!(mass > 0.0 && mass >= kMinMass))
                continue;
            const QString name = sample.GetSieve(i)->GetName();
            // A fraction is named by its own sieve and the one before it. With sieves "2 mm", "1
            // mm" and "0.5 mm" the labels are "> 2 mm", "1 mm - 2 mm" and "0.5 mm - 1 mm"; the
            // first has no sieve before it.
            AddSlice(float(mass), i == 0 ? QStringLiteral("> %1").arg(name)
                                         : QStringLiteral("%1 - %2").arg(
                                               name, sample.GetSieve(i - 1)->GetName()));
        }
        // What passes the last sieve makes the closing slice, "< 0.5 mm" in that example. Without
        // sieves there is no index count - 1 to ask for.
        if (count > 0) {
            const double passing = sample.GetMassPassing(count - 1);
            if (passing > 0.0)
                AddSlice(float(passing),
                         QStringLiteral("< %1").arg(sample.GetSieve(count - 1)->GetName()));
        }
    }
}

void CSizeDockPie::FillMix(CItem& item)
{
    auto& mix = static_cast<CMix&>(item);
    if (m_nView == Breakdown) {
        const CItemArray& fluids = *mix.CollectFluids();
        for (int i = 0; i < fluids.GetSize(); ++i) {
            CItem* fluid = fluids.GetAt(i);
            const double content = mix.GetFluidContent(fluid->GetId());
            // Contents are fractions of the mix: 0.0005, or 0.05 %, gets no slice, while 0.002
            // does.
            if (content >= kMinShare)
                AddSlice(float(content), fluid->GetName());
        }
        AddSlice(float(mix.GetDryFraction()), QStringLiteral("Solids"));
    } else if (m_nView == MixProportions) {
        // The one view with colours of its own. The others leave AddSlice's default 0 in
        // m_colours, which must not reach the chart, so Render and SliceColours both test this
        // flag.
        m_bUseColours = true;
        for (int i = 0; i < mix.GetConstituentCount(); ++i) {
            const double proportion = mix.GetProportion(i);
            if (proportion >= kMinShare)
                AddSlice(float(proportion), mix.GetConstituent(i)->GetName(), mix.GetColour(i));
        }
    }
}

std::vector<uint32_t> CSizeDockPie::SliceColours() const
{
    return m_bUseColours ? m_colours : std::vector<uint32_t>();
}

// --- drawing ------------------------------------------------------------------------------

void CSizeDockPie::Render(QPainter& painter, const QRect& rect)
{
    m_chart.BeginDraw(painter);
    // Set at each drawing because the target can differ from the chart widget's rectangle.
    m_chart.SetPlotRect(rect);
    // The spans refer to the members without copying them, so the lists must not change until
    // DrawPie returns.
    m_chart.DrawPie(m_values, std::span<const QString>(m_labels.cbegin(), m_labels.cend()),
                    m_bUseColours ? std::span<const uint32_t>(m_colours)
                                  : std::span<const uint32_t>());
    m_chart.EndDraw(painter);
}

QImage CSizeDockPie::PieImage()
{
    QImage image(m_pChart->size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the background is laid down before the chart.
    image.fill(Qt::white);
    QPainter painter(&image);
    Render(painter, image.rect());
    return image;
}

void CSizeDockPie::InstallCommands(CCommandTable& commands)
{
    // The handler captures this pane, so the command must not run once the pane is destroyed.
    commands.Handle(ID_COPY_PIE_CHART, [this] { QGuiApplication::clipboard()->setImage(PieImage()); });
}

void CSizeDockPie::UpdateActions(CCommandTable& commands) const
{
    commands.Enable(ID_COPY_PIE_CHART, IsVisible());
}

bool CSizeDockPie::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pChart) {
        if (event->type() == QEvent::Resize) {
            m_chart.SetPlotRect(m_pChart->rect());
            m_pChart->update();
        } else if (event->type() == QEvent::Paint) {
            QPainter painter(m_pChart);
            Render(painter, m_pChart->rect());
            // Taken as handled, so the widget's own paint handler does not run afterwards. A
            // resize is passed on instead.
            return true;
        }
    }
    return CSizeDockBar::eventFilter(watched, event);
}

// --- notices --------------------------------------------------------------------------------

void CSizeDockPie::OnItemChanged(int)
{
    // The flags are not looked at: any change notice rebuilds the slices.
    Refill();
}

// --- the menu ---------------------------------------------------------------------------------

QMenu* CSizeDockPie::CreateContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("pieMenu"));
    const CItem* item = GetItem();
    const bool mix = item && item->GetKind() == KindMix;
    const auto addView = [&](int view, const QString& text) {
        QAction* action = menu->addAction(text);
        action->setCheckable(true);
        action->setChecked(m_nView == view);
        // With the pane as the connection's context, a menu that outlives it no longer calls
        // SetView.
        connect(action, &QAction::triggered, this, [this, view] { SetView(view); });
    };
    addView(Breakdown, QStringLiteral("&Breakdown"));
    if (mix)
        addView(MixProportions, QStringLiteral("&Mix Proportions"));
    else
        addView(ParticleSize, QStringLiteral("Particle &Size"));
    menu->addSeparator();
    // Copy Pie-Chart is the editor's command.
    if (IEditItemFrame* frame = GetEditItemFrame()) {
        // Brings the enabled states up to date before the shared action goes into the menu.
        frame->Commands().UpdateActions();
        menu->addAction(frame->Commands().Action(ID_COPY_PIE_CHART));
    }
    return menu;
}

void CSizeDockPie::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu key has no useful pointer position, so the menu then opens just inside the chart's
    // top left corner.
    const QPoint point = event->reason() == QContextMenuEvent::Keyboard
                           ? m_pChart->mapToGlobal(QPoint(5, 5))
                           : event->globalPos();
    QMenu* menu = CreateContextMenu(this);
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(point);
    event->accept();
}
