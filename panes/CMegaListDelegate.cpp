#include "panes/CMegaListDelegate.h"

#include "panes/CMegaListCtrl.h"
#include "panes/ColorRef.h"

#include <QPainter>

namespace {

// Room for a slider's thumb and channel.
constexpr int kMinRowHeight = 20;

} // namespace

CMegaListDelegate::CMegaListDelegate(CMegaListCtrl* list) : QStyledItemDelegate(list), m_pList(list)
{
}

QSize CMegaListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), kMinRowHeight));
    return size;
}

void CMegaListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const int row = index.row();
    const int col = index.column();
    const CMegaListCtrl::CellInfo* cell = m_pList->GetCell(row, col);
    const CMegaListCtrl::CellInfo* first = m_pList->GetCell(row, 0);
    const bool enabled = !first || first->m_bEnabled;
    uint32_t text = cell ? cell->m_clrText : m_pList->WindowTextColour();
    const uint32_t back = cell ? cell->m_clrBack : m_pList->WindowColour();
    if (!enabled)
        text = CMegaListCtrl::kDisabledText;

    QRect rect;
    if (!m_pList->GetCellRect(row, col, rect))
        rect = option.rect;
    if (cell && cell->m_bSlider) {
        m_pList->DrawSliderCell(*painter, rect, *cell);
        return;
    }
    if (cell && cell->m_nCheck != -1) {
        m_pList->DrawCheckBoxCell(*painter, rect, *cell, enabled);
        return;
    }
    QStyleOptionViewItem styled(option);
    if (!(option.state & QStyle::State_Selected)) {
        painter->fillRect(option.rect, FromColorRef(back));
        styled.palette.setColor(QPalette::Text, FromColorRef(text));
    } else if (!enabled) {
        styled.palette.setColor(QPalette::HighlightedText, FromColorRef(text));
    }
    QStyledItemDelegate::paint(painter, styled, index);
}
