#pragma once

#include <QObject>

class QPushButton;

// A push button that never takes a dialog's default (Return in a field still
// presses the dialog's default button), yet Return or Enter on it while it
// has the focus presses it and goes no further: Qt would hand the key on to
// the default button (a wizard's Next) instead. Held down, the key presses
// once. Owned by the button. GUI thread only.
class CButtonReturnKey : public QObject
{
public:
    explicit CButtonReturnKey(QPushButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* m_button;
};
