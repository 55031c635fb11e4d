#pragma once

#include <QSplashScreen>
#include <QTimer>
#include <functional>

class CCommandLineInfoEx;

// The splash window of the start-up: our picture, the program's version
// and one status line that names the current start-up step. It stays at
// least its duration, then until the start-up frame exists, then closes
// and brings that frame forward. It lives on the GUI thread: each status
// text repaints it at once, without taking user input. It deletes itself
// when it closes (hold it in a QPointer). GUI thread only.
class CSplash : public QSplashScreen
{
    Q_OBJECT

public:
    enum Flag : quint16 {
        CloseOnInput = 1,      // a key or mouse press closes it
        IgnoreCommandLine = 2, // neither "nologo" nor a COM start hides it
        CloseWhenTimeIsUp = 4, // it does not wait for the start-up frame
    };
    // A duration of all bits set: no timer, the splash stays until closed.
    static constexpr unsigned kNoTimer = 0xFFFFFFFFu;
    static constexpr int kStartupDurationMs = 2000;
    static constexpr int kStartupPollMs = 100;
    static constexpr QRect kVersionRect { 8, 8, 375, 18 };
    static constexpr QRect kStatusRect { 8, 40, 150, 28 };

    // The frame the start-up will show (the main window, or the editor of
    // a file opened at start-up); null while there is none.
    using FrameSource = std::function<QWidget*()>;

    // A shown splash, or null when the command line asks for none.
    static CSplash* Start(const CCommandLineInfoEx& commandLine, unsigned durationMs,
                          quint16 flags, FrameSource startupFrame, int pollMs = kStartupPollMs);
    // No splash with the option "nologo" (exactly so) or a COM start.
    static bool IsWanted(const CCommandLineInfoEx& commandLine, quint16 flags);

    CSplash(unsigned durationMs, quint16 flags, FrameSource startupFrame,
            int pollMs = kStartupPollMs);
    ~CSplash() override;

    void SetStatusText(const QString& text);
    const QString& GetStatusText() const { return m_statusText; }

    // The picture, drawn for this program.
    static QPixmap DrawPicture();

protected:
    void drawContents(QPainter* painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnTimer();

    quint16 m_flags;
    int m_pollMs;
    FrameSource m_startupFrame;
    QTimer m_timer;
    QString m_versionText;
    QString m_statusText;
};
