/*
 * Points the program's printer at a PDF printer for each test, drives printing and preview through
 * the menu commands, and gives the measures that tests use to find text on the page. SetUp swaps
 * the printer provider in and TearDown puts the former one back. Printing returns the PDF's path,
 * whose words the tests compare with GridWords at LineTop.
 */
#include "tests/editors/print/ItemPrintTest.h"

#include "editors/EditorCommands.h"
#include "editors/print/CItemPrintPreview.h"
#include "panes/CFlexGrid.h"
#include "tests/editors/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QToolBar>

#include <gtest/gtest.h>

namespace editortest {

void ItemPrintTest::SetUp()
{
    DockedPanesTest::SetUp();
    m_printer.setOutputFormat(QPrinter::PdfFormat);
    m_printer.setPageSize(QPageSize(QPageSize::Letter));
    m_printer.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
    m_saved = CPrinterProvider::SetProvider([this]() -> QPrinter& { return m_printer; });
}

void ItemPrintTest::TearDown()
{
    // The installed provider hands out a reference to this fixture's printer, so it must go before
    // the fixture does.
    CPrinterProvider::SetProvider(m_saved);
    DockedPanesTest::TearDown();
}

QString ItemPrintTest::PrintFromMenu(CEditItemFrame& frame, const QString& name)
{
    const QString path = m_dir.filePath(name);
    m_printer.setOutputFileName(path);
    ScriptedDialogs dialogs([&](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        EXPECT_NE(print, nullptr);
        if (print) {
            EXPECT_EQ(print->maxPage(), 1);
        }
        dialog.accept();
        return dialog.result();
    });
    Pick(frame, ID_FILE_PRINT);
    EXPECT_EQ(dialogs.runs, 1);
    return path;
}

CItemPrintPreview* ItemPrintTest::ReopenPreview(CEditItemFrame& frame)
{
    CItemPrintPreview* preview = PreviewOf(frame);
    EXPECT_NE(preview, nullptr);
    if (!preview)
        return nullptr;
    preview->ToolBar().actions().last()->trigger();
    // The closed preview is only deleted by a posted event; sent here, it keeps PreviewOf from
    // finding the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PreviewOf(frame), nullptr);
    Pick(frame, ID_FILE_PRINT_PREVIEW);
    return PreviewOf(frame);
}

double LineTop(int line, int linesPerPage)
{
    return 72.0 + line * LineHeight(linesPerPage);
}

double LineHeight(int linesPerPage)
{
    return 9.0 * 72.0 / linesPerPage;
}

QStringList GridWords(const CFlexGrid& grid, int row)
{
    QStringList words;
    for (int c = 0; c < grid.GetCols(); ++c)
        words << grid.GetCell(row, c).text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words;
}

CItemPrintPreview* PreviewOf(CEditItemFrame& frame)
{
    return frame.findChild<CItemPrintPreview*>();
}

} // namespace editortest
