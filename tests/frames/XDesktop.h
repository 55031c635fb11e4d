#pragma once

#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

struct xcb_connection_t;

namespace kivtest {

// A managed top-level window as its window manager frames it.
struct FramedWindow
{
    QString title;
    QRect client;   // the inside, in root coordinates
    QRect frame;    // the inside with the window manager's frame extents
};

// A real X server of the given size (Xvfb, on a display number it picks
// itself) with a real window manager (openbox), both ended with the object
// and, should the test program die, with it. GUI thread only.
class XDesktop
{
public:
    explicit XDesktop(QSize screen);
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    // Empty once the server and its window manager are up; else what failed.
    QString Error() const { return m_error; }
    QString Display() const { return m_display; }
    // The root's work area as the window manager publishes it.
    QRect WorkArea() const;
    // The framed windows of the process, those the window manager shows.
    std::vector<FramedWindow> WindowsOf(qint64 pid) const;
    // Asks the window, as its close button does, to close.
    void Close(const QString& title, qint64 pid) const;

private:
    bool WaitForWindowManager();
    std::vector<unsigned> ClientsOf(qint64 pid) const;
    QString Title(unsigned window) const;
    QByteArray Property(unsigned window, const char* name, unsigned type) const;
    unsigned Atom(const char* name) const;

    QTemporaryDir m_home;
    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_manager;
    xcb_connection_t* m_connection = nullptr;
    unsigned m_root = 0;
    QString m_display;
    QString m_error;
};

// Starts the process so that it dies with the test program.
void StartTiedToThisProgram(QProcess& process, const QString& program, const QStringList& arguments);

} // namespace kivtest
