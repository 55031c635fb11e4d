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
    int width = 0;
    int height = 0;
    for (int i = 0; i < count(); ++i) {
        const QSize entry = view()->sizeHintForIndex(model()->index(i, modelColumn(), rootModelIndex()));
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
    if (m_nInitialListHeight < 0)
        m_nInitialListHeight = list->height();
    const QSize entries = MeasureItems();
    const QRect box(mapToGlobal(QPoint(0, 0)), size());
    QRect rect(box.left(), box.bottom() + 1, std::max(box.width(), entries.width()),
               std::max(m_nInitialListHeight, entries.height()));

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
