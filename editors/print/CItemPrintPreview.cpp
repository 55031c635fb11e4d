#include "editors/print/CItemPrintPreview.h"

#include "platform/ui/CButtonReturnKey.h"
#include "platform/ui/CKivIcons.h"

#include "res/StringTable.h"

#include <QAction>
#include <QGraphicsView>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kClosePrompt = 58112;
constexpr unsigned kPrintPrompt = 58117;
constexpr unsigned kZoomInPrompt = 58118;
constexpr unsigned kZoomOutPrompt = 58119;

} // namespace

CItemPrintPreview::CItemPrintPreview(QPrinter* printer, QWidget* parent)
    : QWidget(parent),
      m_pToolBar(new QToolBar(this)),
      m_pPreview(printer ? new QPrintPreviewWidget(printer, this) : new QPrintPreviewWidget(this))
{
    setObjectName(QStringLiteral("printPreview"));
    m_pToolBar->setObjectName(QStringLiteral("previewToolBar"));
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_pPreview->setObjectName(QStringLiteral("previewPage"));
    // The whole page first, as it will print.
    m_pPreview->fitInView();
    // The status text and tip of each button come from its string. The
    // buttons are reached by Tab and by their mnemonics, which the menus of
    // the editors beside them leave free (Alt+C opens a mix's Constituents);
    // Return presses the focused one, as Space does.
    const auto add = [this](const char* name, const QString& text, int image, unsigned prompt) {
        QAction* action = m_pToolBar->addAction(CKivIcons::ToolImage(image), text);
        action->setObjectName(QString::fromLatin1(name));
        action->setIconText(text);
        const QStringList parts = CStringTable::Load(prompt).split(QLatin1Char('\n'));
        action->setStatusTip(parts.value(0));
        action->setToolTip(parts.value(1));
        auto* button = qobject_cast<QToolButton*>(m_pToolBar->widgetForAction(action));
        button->setFocusPolicy(Qt::TabFocus);
        new CButtonReturnKey(button);
        return action;
    };
    connect(add("previewPrint", QStringLiteral("&Print..."), CKivIcons::Print, kPrintPrompt),
            &QAction::triggered, this, &CItemPrintPreview::PrintRequested);
    connect(add("previewZoomIn", QStringLiteral("Zoom &In"), CKivIcons::ZoomIn, kZoomInPrompt),
            &QAction::triggered, m_pPreview, [this] { m_pPreview->zoomIn(); });
    connect(add("previewZoomOut", QStringLiteral("Zoom &Out"), CKivIcons::ZoomOut, kZoomOutPrompt),
            &QAction::triggered, m_pPreview, [this] { m_pPreview->zoomOut(); });
    QAction* close = add("previewClose", QStringLiteral("C&lose"), CKivIcons::ClosePreview, kClosePrompt);
    connect(close, &QAction::triggered, this, &CItemPrintPreview::CloseRequested);
    // Escape ends the preview as Close does, wherever the focus is in the
    // editor showing it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, close, &QAction::trigger);
    connect(m_pPreview, &QPrintPreviewWidget::paintRequested, this,
            &CItemPrintPreview::PaintRequested);

    // The focus, given to the preview, goes to the page, which scrolls by
    // the arrow keys; Tab goes on to the buttons.
    auto* page = m_pPreview->findChild<QGraphicsView*>();
    setFocusProxy(page ? static_cast<QWidget*>(page) : m_pPreview);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pToolBar);
    layout->addWidget(m_pPreview, 1);
}

QImage CItemPrintPreview::Render()
{
    m_pPreview->updatePreview();
    return m_pPreview->grab().toImage();
}
