#include "tests/support/TextFits.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace kivtest {

namespace {

QString Named(const QWidget& widget, const QString& text)
{
    return widget.objectName() + QStringLiteral(": ") + text;
}

bool LabelCuts(const QLabel& label)
{
    const QString text = label.text();
    if (text.isEmpty() || label.textFormat() == Qt::RichText || Qt::mightBeRichText(text))
        return false;
    const QRect room = label.contentsRect();
    if (label.wordWrap())
        return label.heightForWidth(label.width()) > label.height();
    const QFontMetrics metrics(label.font());
    QString shown = text;
    shown.remove(u'&');
    for (const QString& line : shown.split(u'\n'))
        if (metrics.horizontalAdvance(line) > room.width())
            return true;
    return metrics.height() * int(shown.count(u'\n') + 1) > room.height() + metrics.leading();
}

bool EditCuts(const QLineEdit& edit)
{
    if (edit.text().isEmpty())
        return false;
    // The edit's own margins around its text, as it lays it out.
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect room = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    return edit.fontMetrics().horizontalAdvance(edit.text()) + 4 > room.width() - margins.left() - margins.right();
}

// A button narrower than its text needs. A push button's text needs the
// room the style draws it in, not the least width it gives a button: a
// button made narrow for a short text shows it whole.
bool ButtonCuts(const QAbstractButton& button)
{
    const auto* push = qobject_cast<const QPushButton*>(&button);
    if (!push)
        return button.sizeHint().width() > button.width();
    QStyleOptionButton option;
    option.initFrom(push);
    option.text = push->text();
    option.icon = push->icon();
    option.iconSize = push->iconSize();
    const QRect room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
    QString text = push->text();
    text.remove(u'&');
    const int icon = push->icon().isNull() ? 0 : push->iconSize().width() + 4;
    return push->fontMetrics().horizontalAdvance(text) + icon > room.width();
}

// A drop-down box's shown entry wider than the box's field for it.
bool ComboCuts(const QComboBox& combo)
{
    const QString text = combo.currentText();
    if (text.isEmpty())
        return false;
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    option.currentText = text;
    option.currentIcon = combo.itemIcon(combo.currentIndex());
    option.iconSize = combo.iconSize();
    const QRect room =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    const int icon = option.currentIcon.isNull() ? 0 : option.iconSize.width() + 4;
    return combo.fontMetrics().horizontalAdvance(text) + icon > room.width();
}

// A list's entries it cannot show whole: wider than its room, or behind a
// horizontal scroll bar (its first column; the rest keep their widths).
QStringList CutEntries(const QTreeWidget& list)
{
    QStringList cut;
    // The room an entry's picture and text take (public on the view base).
    const int needed = static_cast<const QAbstractItemView&>(list).sizeHintForColumn(0);
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QRect shown = list.visualItemRect(list.topLevelItem(i));
        if (list.horizontalScrollBar()->isVisible() || shown.left() < 0
            || shown.left() + needed > list.viewport()->width())
            cut << Named(list, list.topLevelItem(i)->text(0));
    }
    return cut;
}

} // namespace

QStringList CutTexts(const QWidget& root)
{
    QStringList cut;
    // A title bar's icon and buttons take about this much of its width.
    constexpr int kTitleBarButtons = 120;
    if (root.isWindow() && !root.windowTitle().isEmpty()
        && QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(root.windowTitle())
                   + kTitleBarButtons
               > root.width())
        cut << Named(root, root.windowTitle());
    for (const QLabel* label : root.findChildren<QLabel*>())
        if (label->isVisibleTo(&root) && LabelCuts(*label))
            cut << Named(*label, label->text());
    for (const QAbstractButton* button : root.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&root) && !button->text().isEmpty() && ButtonCuts(*button))
            cut << Named(*button, button->text());
    for (const QLineEdit* edit : root.findChildren<QLineEdit*>())
        if (edit->isVisibleTo(&root) && EditCuts(*edit) && !qobject_cast<const QComboBox*>(edit->parent()))
            cut << Named(*edit, edit->text());
    for (const QComboBox* combo : root.findChildren<QComboBox*>())
        if (combo->isVisibleTo(&root) && ComboCuts(*combo))
            cut << Named(*combo, combo->currentText());
    for (const QTreeWidget* list : root.findChildren<QTreeWidget*>())
        if (list->isVisibleTo(&root))
            cut << CutEntries(*list);
    return cut;
}

void AtBothFonts(const std::function<void(const QString& font)>& check)
{
    for (const double scale : { 1.0, 1.5 }) {
        const QString font = scale == 1.0 ? QStringLiteral("default") : QStringLiteral("large");
        SCOPED_TRACE(font.toStdString());
        ScaledFont scaled(scale);
        check(font);
    }
}

QStringList ShownLines(const QLabel& label)
{
    // As the label draws plain text: its contents less its margin, lines
    // broken at its line breaks, and, wrapped, where the width ends.
    QString text = label.text();
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, label.font());
    QTextOption option;
    option.setWrapMode(label.wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    const int width = label.contentsRect().width() - 2 * label.margin();
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace kivtest
