#pragma once

#include <QWidget>

class QPrinter;
class QPrintPreviewWidget;
class QToolBar;

// The view in which an editor shows its print preview, in place of the
// grading view: the page, and above it a tool bar with Print..., Zoom In,
// Zoom Out and Close, reached by Tab and by their mnemonics and pressed
// by Space or Return; Escape is Close. The page is drawn by whoever answers PaintRequested.
// The editor recognises a running preview by this class.
class CItemPrintPreview : public QWidget
{
    Q_OBJECT

public:
    // The preview of the printer's page (a printer of its own when null).
    explicit CItemPrintPreview(QPrinter* printer = nullptr, QWidget* parent = nullptr);

    QPrintPreviewWidget& Preview() const { return *m_pPreview; }
    QToolBar& ToolBar() const { return *m_pToolBar; }
    // The page laid out again and shown as it now stands.
    QImage Render();

signals:
    // The page is wanted on the printer, in its preview mode.
    void PaintRequested(QPrinter* printer);
    // The tool bar's Print... and Close.
    void PrintRequested();
    void CloseRequested();

private:
    QToolBar* m_pToolBar;
    QPrintPreviewWidget* m_pPreview;
};
