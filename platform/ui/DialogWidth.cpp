#include "platform/ui/DialogWidth.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStyle>

#include <algorithm>

namespace {

// What a title bar shows beside its title: the window's icon and its
// buttons.
constexpr int kTitleBarRoom = 120;

int TitleWidth(const QDialog& dialog)
{
    QFont font = QApplication::font();
    font.setBold(true); // title bars commonly draw the title bold
    return QFontMetrics(font).horizontalAdvance(dialog.windowTitle()) + kTitleBarRoom;
}

// The room a message box needs beside its icon for its longest word, and
// for a file's path standing on a line of its own (spaces and all).
int LongestWordWidth(const QMessageBox& box)
{
    const QFontMetrics metrics(box.font());
    int widest = 0;
    for (const QString& line : box.text().split(QLatin1Char('\n'))) {
        if (QDir::isAbsolutePath(line.trimmed())) {
            widest = std::max(widest, metrics.horizontalAdvance(line.trimmed()));
            continue;
        }
        for (const QString& word : line.split(QRegularExpression(QStringLiteral("\\s+"))))
            widest = std::max(widest, metrics.horizontalAdvance(word));
    }
    const QStyle* style = box.style();
    const int icon = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    const QMargins margins = box.layout()->contentsMargins();
    return widest + icon + 3 * std::max(box.layout()->spacing(), 6) + margins.left()
         + margins.right();
}

} // namespace

namespace DialogWidth {

void ShowWhole(QDialog& dialog)
{
    int needed = TitleWidth(dialog);
    if (const auto* box = qobject_cast<const QMessageBox*>(&dialog))
        needed = std::max(needed, LongestWordWidth(*box));
    QLayout* layout = dialog.layout();
    if (!layout) {
        if (dialog.width() < needed)
            dialog.resize(needed, dialog.height());
        return;
    }
    layout->activate();
    // Before it shows, a dialog takes its layout's size. A message box
    // wraps its text only as it shows, narrower than it measures now: it
    // always gets its least width.
    const bool messageBox = qobject_cast<const QMessageBox*>(&dialog) != nullptr;
    const int width = layout->totalSizeHint().width();
    if (!messageBox && width >= needed)
        return;
    // An item as wide as what is missing, in a row of its own or beside
    // the last item of a row, so every kind of layout (and a fixed size)
    // takes it.
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        const QMargins margins = grid->contentsMargins();
        grid->addItem(new QSpacerItem(needed - margins.left() - margins.right(), 0,
                                      QSizePolicy::Fixed, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    } else if (auto* box = qobject_cast<QBoxLayout*>(layout);
               box && (box->direction() == QBoxLayout::LeftToRight
                       || box->direction() == QBoxLayout::RightToLeft)) {
        box->insertSpacing(std::max(0, box->count() - 1), needed - width);
    } else if (box) {
        const QMargins margins = box->contentsMargins();
        box->addSpacerItem(new QSpacerItem(needed - margins.left() - margins.right(), 0,
                                           QSizePolicy::Fixed, QSizePolicy::Fixed));
    } else {
        dialog.setMinimumWidth(needed);
    }
    layout->activate();
    if (dialog.width() < needed)
        dialog.resize(needed, dialog.height());
}

} // namespace DialogWidth
