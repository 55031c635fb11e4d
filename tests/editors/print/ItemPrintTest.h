#pragma once

#include "tests/editors/DockedPanesTest.h"

#include "editors/print/CPrinterProvider.h"
#include "tests/support/PdfPage.h"

#include <QPrinter>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class CFlexGrid;
class CItemPrintPreview;

namespace editortest {

// The editors print on a PDF printer of the program's kind, installed in the
// program's place: US Letter, a quarter-inch printable edge.
class ItemPrintTest : public DockedPanesTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // File > Print, the print dialog answered with OK; the PDF's path.
    QString PrintFromMenu(CEditItemFrame& frame, const QString& name);
    // The editor's preview ended by its Close and opened again from the
    // menu; the new preview (null, after a failure, when none shows).
    CItemPrintPreview* ReopenPreview(CEditItemFrame& frame);

    std::unique_ptr<QPrinter> m_printerOwned = CPrinterProvider::MakePrinter();
    QPrinter& m_printer = *m_printerOwned;
    QTemporaryDir m_dir;

private:
    CPrinterProvider::Provider m_saved;
};

// The top of a printed line in points, on Letter with one-inch margins.
double LineTop(int line, int linesPerPage);
double LineHeight(int linesPerPage);
// Every text of the grid's row, word by word, as it prints.
QStringList GridWords(const CFlexGrid& grid, int row);
CItemPrintPreview* PreviewOf(CEditItemFrame& frame);

} // namespace editortest
