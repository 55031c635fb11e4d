#pragma once

#include <QObject>
#include <functional>

class QAbstractItemView;

// Return (or Enter) on a list entry that has no other key for its act (a
// folder to open): on the press, with none selected the entry with the
// focus frame is selected; when takes() then answers true for the
// selection, the act runs and the key goes no further, so a dialog's
// default button or a wizard's Next does not take it as well. Held down,
// the key acts once. On any other entry, and in a list with no entry, the
// key goes on as usual: it means the default button. Owned by the list.
// GUI thread only.
class CListReturnKey : public QObject
{
public:
    CListReturnKey(QAbstractItemView* list, std::function<bool()> takes, std::function<void()> act);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView* m_list;
    std::function<bool()> m_takes;
    std::function<void()> m_act;
};
