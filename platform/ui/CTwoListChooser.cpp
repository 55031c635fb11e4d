#include "platform/ui/CTwoListChooser.h"

#include "platform/ui/CButtonReturnKey.h"
#include "platform/ui/CKivIcons.h"
#include "platform/ui/CScreenFit.h"
#include "platform/ui/ListRoom.h"
#include "platform/ui/TabOrder.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPushButton* MakeButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    new CButtonReturnKey(button);
    return button;
}

QList<int> Selected(const QTreeWidget* list)
{
    QList<int> data;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected())
            data << list->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    return data;
}

} // namespace

CTwoListChooser::CTwoListChooser(const QString& availableLabel, const QString& chosenLabel,
                                 const QList<Column>& columns, bool bOrdered, QWidget* parent,
                                 Options options)
    : QWidget(parent)
    , m_options(options)
{
    m_available = MakeList(QStringLiteral("availableList"), columns);
    m_chosen = MakeList(QStringLiteral("selectedList"), columns);
    // A belongs to the available list's title, so Add takes D and Move Down W.
    auto* addButton = MakeButton(QStringLiteral("A&dd >"), QStringLiteral("addButton"), this);
    auto* removeButton = MakeButton(QStringLiteral("< &Remove"), QStringLiteral("removeButton"), this);

    auto* availableTitle = new QLabel(availableLabel, this);
    availableTitle->setBuddy(m_available);
    auto* chosenTitle = new QLabel(chosenLabel, this);
    chosenTitle->setBuddy(m_chosen);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(addButton);
    middle->addWidget(removeButton);
    middle->addStretch();

    // Tab reads across: the list, the buttons that act on it, the chosen list.
    SetTabOrder({ m_available, addButton, removeButton, m_chosen });

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(availableTitle, 0, 0);
    grid->addWidget(chosenTitle, 0, 2);
    grid->addWidget(m_available, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(m_chosen, 1, 2);
    if (bOrdered) {
        auto* up = MakeButton(QStringLiteral("Move &Up"), QStringLiteral("upButton"), this);
        auto* down = MakeButton(QStringLiteral("Move Do&wn"), QStringLiteral("downButton"), this);
        auto* moves = new QHBoxLayout;
        moves->addStretch();
        moves->addWidget(up);
        moves->addWidget(down);
        grid->addLayout(moves, 2, 2);
        SetTabOrder({ m_chosen, up, down });
        connect(up, &QPushButton::clicked, this, [this] {
            if (const QList<int> data = SelectedChosen(); !data.isEmpty())
                emit MoveRequested(data.first(), true);
        });
        connect(down, &QPushButton::clicked, this, [this] {
            if (const QList<int> data = SelectedChosen(); !data.isEmpty())
                emit MoveRequested(data.first(), false);
        });
    }

    const auto add = [this] {
        if (const QList<int> data = SelectedAvailable(); !data.isEmpty())
            emit AddRequested(data);
    };
    const auto remove = [this] {
        if (const QList<int> data = SelectedChosen(); !data.isEmpty())
            emit RemoveRequested(data);
    };
    connect(addButton, &QPushButton::clicked, this, add);
    connect(removeButton, &QPushButton::clicked, this, remove);
    // A double-click is the lists' only act of their own: Return in them
    // goes on to the default button (Next, OK).
    if (!(options & OwnAvailable))
        connect(m_available, &QTreeWidget::itemDoubleClicked, this, add);
    connect(m_chosen, &QTreeWidget::itemDoubleClicked, this, remove);
}

QTreeWidget* CTwoListChooser::MakeList(const QString& name, const QList<Column>& columns)
{
    auto* list = new QTreeWidget(this);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setColumnCount(int(columns.size()));
    QStringList titles;
    for (const Column& column : columns)
        titles << column.title;
    list->setHeaderLabels(titles);
    list->header()->setStretchLastSection(false);
    list->setHeaderHidden(m_options & HideHeader);
    list->setIconSize(CKivIcons::kSmallItemSize);
    m_widths.clear();
    for (int i = 0; i < columns.size(); ++i) {
        list->setColumnWidth(i, columns[i].width);
        m_widths << columns[i].width;
    }
    return list;
}

void CTwoListChooser::Fill(QTreeWidget* list, const QList<Entry>& entries) const
{
    list->clear();
    for (const Entry& entry : entries) {
        auto* row = new QTreeWidgetItem(list, entry.texts);
        row->setData(0, Qt::UserRole, entry.data);
        row->setIcon(0, entry.icon);
    }
    if (m_options & FitFirstColumn) {
        list->resizeColumnToContents(0);
        return;
    }
    // The columns keep the widths they were made with, wider where an
    // entry or the heading needs it in the font in use; the list then
    // makes room for them all (it never narrows).
    int total = 0;
    for (int c = 0; c < list->columnCount(); ++c) {
        // (The entries' width is public on the view base.)
        const int entries = static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(c);
        const int heading = list->header()->isHidden() ? 0 : list->header()->sectionSizeHint(c);
        const int width = std::max({ m_widths.value(c), entries, heading });
        list->setColumnWidth(c, width);
        total += width;
    }
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    list->setMinimumWidth(std::max(list->minimumWidth(), total + 2 * list->frameWidth() + scrollBar));
}

void CTwoListChooser::ReserveRoomFor(const QStringList& texts, const QIcon& icon, int around)
{
    // What this widget takes beside its lists, the buttons between them
    // and the spacing as the style lays them out: measured with both
    // lists wider than their titles.
    constexpr int kWide = 1000;
    const int availableWidth = m_available->minimumWidth();
    const int chosenWidth = m_chosen->minimumWidth();
    m_available->setMinimumWidth(kWide);
    m_chosen->setMinimumWidth(kWide);
    const int buttons = minimumSizeHint().width() - 2 * kWide;
    const QMargins frame = CScreenFit::LikelyFrameOf(*window());
    const int width = ListRoomFor(*m_available, texts, icon, 0.5, around + frame.left() + frame.right() + buttons);
    m_available->setMinimumWidth(std::max(width, availableWidth));
    m_chosen->setMinimumWidth(std::max(width, chosenWidth));
    // The window's layout asks again at once, not after the lists' layout
    // has run.
    updateGeometry();
}

void CTwoListChooser::SetEntries(const QList<Entry>& available, const QList<Entry>& chosen)
{
    Fill(m_available, available);
    Fill(m_chosen, chosen);
}

void CTwoListChooser::SetChosen(const QList<Entry>& chosen)
{
    Fill(m_chosen, chosen);
}

QList<int> CTwoListChooser::SelectedAvailable() const
{
    return Selected(m_available);
}

QList<int> CTwoListChooser::SelectedChosen() const
{
    return Selected(m_chosen);
}

void CTwoListChooser::SelectChosen(int data)
{
    for (int i = 0; i < m_chosen->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = m_chosen->topLevelItem(i);
        if (row->data(0, Qt::UserRole).toInt() == data) {
            m_chosen->setCurrentItem(row);
            return;
        }
    }
}
