#include "editors/print/CGradingViewPrint.h"

#include "editors/CEditItemFrame.h"
#include "editors/print/CItemPrintPreview.h"
#include "editors/print/CPrintManMix.h"
#include "editors/print/CPrintManSample.h"
#include "editors/print/CPrintManSpec.h"
#include "editors/print/CPrinterProvider.h"
#include "editors/print/PrintDialogWidth.h"
#include "editors/print/PrintMetrics.h"
#include "model/CItem.h"
#include "panes/CGradingView.h"
#include "platform/CPrompter.h"

#include <QApplication>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

CGradingViewPrint::CGradingViewPrint(CEditItemFrame& frame) : m_frame(frame) {}

CGradingViewPrint::~CGradingViewPrint() = default;

CPrintMan* CGradingViewPrint::GetPrintManager()
{
    if (!m_pPrintMan) {
        CGradingView* view = m_frame.GetGradingView();
        switch (m_frame.GetItemKind()) {
        case KindSample:
            m_pPrintMan = std::make_unique<CPrintManSample>(view);
            break;
        case KindMix:
            m_pPrintMan = std::make_unique<CPrintManMix>(view);
            break;
        case KindSpec:
            m_pPrintMan = std::make_unique<CPrintManSpec>(view);
            break;
        default:
            break;
        }
    }
    return m_pPrintMan.get();
}

bool CGradingViewPrint::AnotherWindowPreviews() const
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* editor = qobject_cast<CEditItemFrame*>(window);
        if (editor && editor != &m_frame && editor->IsPrintPreview()) {
            CPrompter::Get().MessageBox(
                QStringLiteral("You can only print or print-preview in one window at a time"),
                CPrompter::OK);
            return true;
        }
    }
    return false;
}

bool CGradingViewPrint::RefreshPanes()
{
    CPrintMan* man = GetPrintManager();
    if (!man)
        return false;
    // The page copies the panes' grids as they stand.
    m_frame.GetGradingView()->PrepareToPrint();
    return true;
}

void CGradingViewPrint::OnFilePrint()
{
    QPrinter* printer = CPrinterProvider::GetPrinter();
    if (AnotherWindowPreviews() || !printer)
        return;
    m_frame.EndPrintPreview();
    if (!RefreshPanes())
        return;
    // The copies asked for one print are not the next print's: the printer
    // is the program's, shared by every item.
    printer->setCopyCount(1);
    QPrintDialog dialog(printer, &m_frame);
    dialog.setObjectName(QStringLiteral("printDialog"));
    PrintDialogWidth::ShowFieldsWhole(dialog);
    if (m_pPrintMan->PreparePrinting(&dialog))
        PrintPage(*printer, CopiesToDraw(*printer));
}

void CGradingViewPrint::OnFilePrintPreview()
{
    QPrinter* printer = CPrinterProvider::GetPrinter();
    if (AnotherWindowPreviews() || !printer || m_frame.IsPrintPreview() || !RefreshPanes())
        return;
    m_pPrintMan->PreparePrinting(nullptr);
    auto* preview = new CItemPrintPreview(printer);
    QObject::connect(preview, &CItemPrintPreview::PaintRequested, preview,
                     [this](QPrinter* target) { PrintPage(*target); });
    QObject::connect(preview, &CItemPrintPreview::PrintRequested, &m_frame,
                     [this] { OnFilePrint(); });
    QObject::connect(preview, &CItemPrintPreview::CloseRequested, &m_frame,
                     [this] { m_frame.EndPrintPreview(); });
    m_frame.ShowPrintPreview(preview);
    preview->setFocus();
}

void CGradingViewPrint::FollowItem()
{
    CItemPrintPreview* preview = m_frame.GetPrintPreview();
    if (!preview || m_bFollowing)
        return;
    m_bFollowing = true;
    if (RefreshPanes()) {
        m_pPrintMan->PreparePrinting(nullptr);
        preview->Preview().updatePreview();
    }
    m_bFollowing = false;
}

int CGradingViewPrint::CopiesToDraw(const QPrinter& printer)
{
    // A file, unlike a print queue, makes no copies of its own.
    return printer.supportsMultipleCopies() ? 1 : std::max(printer.copyCount(), 1);
}

void CGradingViewPrint::PrintPage(QPrinter& printer, int copies)
{
    CPrintMan* man = GetPrintManager();
    if (!man)
        return;
    man->BeginPrinting(PrintMetrics::FromPrinter(printer), &printer);
    {
        QPainter painter(&printer);
        for (int copy = 0; copy < copies; ++copy) {
            if (copy > 0)
                printer.newPage();
            // Each copy from a painter in its default state.
            painter.save();
            man->PrintPage(&painter);
            painter.restore();
        }
    }
    man->EndPrinting();
}
