#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QSize>
#include <QTimer>

#include <functional>

class QWidget;

// Waits, for a window just placed, until it shows and the window manager
// has framed it, then fits it once more with its real frame. It gives up
// when the window is sized by anyone since (the user, the program, the
// window manager), when it is maximised or minimised, and when no frame
// comes within a few seconds (a window without decorations). GUI thread only.
class CScreenRefit : public QObject
{
    Q_OBJECT
public:
    using Refit = std::function<void(QWidget&)>;

    // Replaces any watch the window had.
    static void Watch(QWidget& window, Refit refit);
    // Whether a window manager frames the windows once they show; the
    // offscreen and minimal platforms know a window's frame at once.
    static bool FramedLater();
    static bool IsFramed(const QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CScreenRefit(QWidget& window, Refit refit);
    void Check();
    void Finish();

    QWidget& m_window;
    const QSize m_set;
    const Refit m_refit;
    QTimer m_poll;
    QElapsedTimer m_shown;
    bool m_done = false;
};
