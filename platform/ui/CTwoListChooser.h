#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QPushButton;
class QTreeWidget;

// The two lists of the choice dialogs: what can be chosen on the left, what
// is chosen on the right, with "A&dd >", "< &Remove" and, when the order of
// the chosen entries matters, "Move &Up" and "Move Do&wn". Double-clicking
// an entry adds or removes it; Return in a list means the dialog's default
// button, and Return on a button with the focus presses that button. After a
// move the dialog selects the moved entry again (SelectChosen), so the user
// can go on moving it. The widget holds no choice of its own: the
// dialog keeps its lists, answers the requests and fills the widget again,
// so each dialog keeps its own rules for what adding and removing mean.
class CTwoListChooser : public QWidget
{
    Q_OBJECT

public:
    struct Entry
    {
        QStringList texts; // one per column
        int data = 0;      // the dialog's key of the entry
        QIcon icon;
    };
    struct Column
    {
        QString title;
        int width;
    };

    enum Option {
        HideHeader = 0x1,     // no column header shown
        FitFirstColumn = 0x2, // column 0 sized to its entries at every fill
        // The dialog fills the available list itself (AvailableList) and
        // answers its double-clicks; Add still reports its selection.
        OwnAvailable = 0x4,
    };
    Q_DECLARE_FLAGS(Options, Option)

    CTwoListChooser(const QString& availableLabel, const QString& chosenLabel,
                    const QList<Column>& columns, bool bOrdered, QWidget* parent = nullptr,
                    Options options = {});

    // Replaces both lists; the selection goes with the old entries.
    void SetEntries(const QList<Entry>& available, const QList<Entry>& chosen);
    // Replaces the chosen list only.
    void SetChosen(const QList<Entry>& chosen);
    // The left list, for a dialog that fills it itself (OwnAvailable).
    QTreeWidget* AvailableList() const { return m_available; }
    // Keys of the selected entries, in list order.
    QList<int> SelectedAvailable() const;
    QList<int> SelectedChosen() const;
    // Both lists at least as wide as the widest of texts needs with icon
    // beside it, so such an entry shows whole without a horizontal scroll
    // bar; but the two ask for no more than their screen leaves beside the
    // buttons between them, the window's frame and around: the width the
    // window takes beside this widget. A longer entry scrolls sideways.
    void ReserveRoomFor(const QStringList& texts, const QIcon& icon, int around);
    // Selects the chosen entry with that key (after a move, so the user can
    // go on moving it).
    void SelectChosen(int data);

signals:
    void AddRequested(const QList<int>& data);
    void RemoveRequested(const QList<int>& data);
    // The first selected chosen entry, one place up or down.
    void MoveRequested(int data, bool bUp);

private:
    QTreeWidget* MakeList(const QString& name, const QList<Column>& columns);
    void Fill(QTreeWidget* list, const QList<Entry>& entries) const;

    QTreeWidget* m_available;
    QTreeWidget* m_chosen;
    QList<int> m_widths; // the columns' widths as made
    Options m_options;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CTwoListChooser::Options)
