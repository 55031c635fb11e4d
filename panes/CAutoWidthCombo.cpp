#include "panes/CAutoWidthCombo.h"

#include <QAbstractItemView>
#include <QScreen>

#include <algorithm>

namespace {
constexpr int ListMargin = 6;
}

CAutoWidthCombo::CAutoWidthCombo(QWidget* parent) : QComboBox(parent) {}

QWidget* CAutoWidthCombo::ListWindow() const
{
    return view()->window();
}

QSize CAutoWidthCombo::MeasureItems() const
{
    // Each entry as the list draws it: its text's extent with the list's
    // own margins around it.
    const QAbstractItemView* list = view();
    const QFontMetrics metrics(list->font());
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    int width = 0;
    int height = 0;
    for (int i = 0; i < count(); ++i) {
        const QModelIndex index = model()->index(i, modelColumn(), rootModelIndex());
        option.rect = QRect(0, 0, metrics.horizontalAdvance(itemText(i)), metrics.height());
        const QSize entry = list->itemDelegateForIndex(index)->sizeHint(option, index);
        width = std::max(width, entry.width());
        height += entry.height();
    }
    return { width + ListMargin, height + ListMargin };
}

bool CAutoWidthCombo::IsListOpen() const
{
    return ListWindow() != this && ListWindow()->isVisible();
}

void CAutoWidthCombo::showPopup()
{
    QComboBox::showPopup();
    QWidget* list = ListWindow();
    if (list == this)
        return;
    const QSize entries = MeasureItems();
    const QRect box(mapToGlobal(QPoint(0, 0)), size());
    QRect rect(box.left(), box.bottom() + 1, std::max(box.width(), entries.width()),
               std::max(list->height(), entries.height()));

    // Kept on the screen: moved left when too wide, and above the box when
    // there is more room there; a list taller than the room scrolls.
    const QRect screen = (this->screen() ? this->screen() : list->screen())->availableGeometry();
    rect.setWidth(std::min(rect.width(), screen.width()));
    if (rect.right() > screen.right())
        rect.moveRight(screen.right());
    rect.moveLeft(std::max(rect.left(), screen.left()));
    const int below = screen.bottom() - box.bottom();
    const int above = box.top() - screen.top();
    if (rect.height() > below && above > below) {
        rect.setHeight(std::min(rect.height(), above));
        rect.moveBottom(box.top() - 1);
    } else {
        rect.setHeight(std::min(rect.height(), below));
    }
    list->setGeometry(rect);
}
