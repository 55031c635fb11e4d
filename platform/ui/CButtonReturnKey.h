#pragma once

#include <QObject>

class QAbstractButton;

// Return or Enter on a button while it has the focus presses it and goes no
// further, as Space does: Qt would hand the key on to the dialog's default
// button (a wizard's Next) instead, or, on a tool button, drop it. A push
// button then never takes a dialog's default (Return in a field still
// presses the dialog's default button). Held down, the key presses once.
// Owned by the button. GUI thread only.
class CButtonReturnKey : public QObject
{
public:
    explicit CButtonReturnKey(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractButton* m_button;
};
