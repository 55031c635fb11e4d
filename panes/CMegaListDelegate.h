#pragma once

#include <QStyledItemDelegate>

class CMegaListCtrl;

// Paints the cells of a cell list: each cell in its own colours (a
// disabled row's text grey), slider and check-box cells through the
// list's painters, the rest as text.
class CMegaListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CMegaListDelegate(CMegaListCtrl* list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CMegaListCtrl* m_pList;
};
