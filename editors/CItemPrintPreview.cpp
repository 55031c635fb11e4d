/*
 * Sets a tool bar above a QPrintPreviewWidget and joins the two. The zoom buttons act on the page
 * widget directly, while Print, Close and the request to draw the pages go out as signals for the
 * owner to answer. Render forces a fresh drawing and returns it as a picture.
 */
#include "editors/CItemPrintPreview.h"

#include "platform/ui/CKivIcons.h"

#include <QAction>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QVBoxLayout>

// Without a printer the page widget makes a default one of its own.
CItemPrintPreview::CItemPrintPreview(QPrinter* printer, QWidget* parent)
    : QWidget(parent),
      m_pToolBar(new QToolBar(this)),
      m_pPreview(printer ? new QPrintPreviewWidget(printer, this) : new QPrintPreviewWidget(this))
{
    setObjectName(QStringLiteral("printPreview"));
    m_pToolBar->setObjectName(QStringLiteral("previewToolBar"));
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_pPreview->setObjectName(QStringLiteral("previewPage"));
    const auto add = [this](const char* name, const QString& text, int image) {
        QAction* action = m_pToolBar->addAction(CKivIcons::ToolImage(image), text);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    connect(add("previewPrint", QStringLiteral("Print..."), CKivIcons::Print), &QAction::triggered,
            this, &CItemPrintPreview::PrintRequested);
    connect(add("previewZoomIn", QStringLiteral("Zoom In"), CKivIcons::ZoomIn), &QAction::triggered,
            m_pPreview, [this] { m_pPreview->zoomIn(); });
    connect(add("previewZoomOut", QStringLiteral("Zoom Out"), CKivIcons::ZoomOut),
            &QAction::triggered, m_pPreview, [this] { m_pPreview->zoomOut(); });
    connect(add("previewClose", QStringLiteral("Close"), CKivIcons::ClosePreview),
            &QAction::triggered, this, &CItemPrintPreview::CloseRequested);
    connect(m_pPreview, &QPrintPreviewWidget::paintRequested, this,
            &CItemPrintPreview::PaintRequested);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pToolBar);
    // The stretch of 1 gives spare height to the page, not to the tool bar.
    layout->addWidget(m_pPreview, 1);
}

QImage CItemPrintPreview::Render()
{
    // This emits paintRequested, passed on as PaintRequested; a slot must draw the pages in answer
    // before the grab can show them.
    m_pPreview->updatePreview();
    return m_pPreview->grab().toImage();
}
