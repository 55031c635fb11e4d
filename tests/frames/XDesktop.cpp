#include "tests/frames/XDesktop.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QThread>

#include <xcb/xcb.h>

#include <csignal>
#include <sys/prctl.h>

namespace kivtest {

namespace {

constexpr int kStartMs = 15000;

template <class Reply>
struct Freed
{
    Reply* reply;
    ~Freed() { std::free(reply); }
};

} // namespace

void StartTiedToThisProgram(QProcess& process, const QString& program, const QStringList& arguments)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(program, arguments);
}

XDesktop::XDesktop(QSize screen)
{
    m_server = std::make_unique<QProcess>();
    // The server writes the display number it chose once it listens.
    StartTiedToThisProgram(*m_server, QStringLiteral("Xvfb"),
                           { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                             QStringLiteral("0"),
                             QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                             QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset") });
    QByteArray number;
    const QDeadlineTimer deadline(kStartMs);
    while (!number.contains('\n') && !deadline.hasExpired() && m_server->state() != QProcess::NotRunning) {
        m_server->waitForReadyRead(100);
        number += m_server->readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        m_error = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(m_server->readAllStandardError());
        return;
    }
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    int screenNumber = 0;
    m_connection = xcb_connect(m_display.toLatin1().constData(), &screenNumber);
    if (xcb_connection_has_error(m_connection)) {
        m_error = QStringLiteral("cannot connect to ") + m_display;
        return;
    }
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;

    m_manager = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    m_manager->setProcessEnvironment(environment);
    m_manager->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    StartTiedToThisProgram(*m_manager, QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
    if (!WaitForWindowManager())
        m_error = QStringLiteral("openbox did not start on ") + m_display;
}

XDesktop::~XDesktop()
{
    if (m_connection)
        xcb_disconnect(m_connection);
    for (QProcess* process : { m_manager.get(), m_server.get() }) {
        if (process && process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(3000)) {
                process->kill();
                process->waitForFinished(3000);
            }
        }
    }
}

bool XDesktop::WaitForWindowManager()
{
    // A window manager that follows the desktop conventions announces
    // itself on the root and publishes the work area.
    const QDeadlineTimer deadline(kStartMs);
    while (!deadline.hasExpired() && m_manager->state() != QProcess::NotRunning) {
        if (!Property(m_root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).isEmpty() && WorkArea().isValid())
            return true;
        QThread::msleep(50);
    }
    return false;
}

unsigned XDesktop::Atom(const char* name) const
{
    const Freed<xcb_intern_atom_reply_t> reply {
        xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, uint16_t(strlen(name)), name), nullptr)
    };
    return reply.reply ? reply.reply->atom : unsigned(XCB_ATOM_NONE);
}

QByteArray XDesktop::Property(unsigned window, const char* name, unsigned type) const
{
    const Freed<xcb_get_property_reply_t> reply { xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, Atom(name), type, 0, 4096), nullptr) };
    if (!reply.reply || reply.reply->type == XCB_ATOM_NONE)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.reply)),
                      xcb_get_property_value_length(reply.reply));
}

QRect XDesktop::WorkArea() const
{
    const QByteArray area = Property(m_root, "_NET_WORKAREA", XCB_ATOM_CARDINAL);
    if (area.size() < 16)
        return {};
    const auto* value = reinterpret_cast<const uint32_t*>(area.constData());
    return QRect(int(value[0]), int(value[1]), int(value[2]), int(value[3]));
}

std::vector<unsigned> XDesktop::ClientsOf(qint64 pid) const
{
    std::vector<unsigned> found;
    const QByteArray list = Property(m_root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW);
    const auto* clients = reinterpret_cast<const uint32_t*>(list.constData());
    for (qsizetype i = 0; i < list.size() / 4; ++i) {
        const QByteArray owner = Property(clients[i], "_NET_WM_PID", XCB_ATOM_CARDINAL);
        if (owner.size() == 4 && *reinterpret_cast<const uint32_t*>(owner.constData()) == uint32_t(pid))
            found.push_back(clients[i]);
    }
    return found;
}

QString XDesktop::Title(unsigned window) const
{
    return QString::fromUtf8(Property(window, "_NET_WM_NAME", Atom("UTF8_STRING")));
}

std::vector<FramedWindow> XDesktop::WindowsOf(qint64 pid) const
{
    std::vector<FramedWindow> windows;
    for (const unsigned client : ClientsOf(pid)) {
        const QByteArray extents = Property(client, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
        const Freed<xcb_get_geometry_reply_t> size {
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, client), nullptr)
        };
        const Freed<xcb_translate_coordinates_reply_t> at { xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, client, m_root, 0, 0), nullptr) };
        if (extents.size() != 16 || !size.reply || !at.reply)
            continue;
        const auto* margin = reinterpret_cast<const uint32_t*>(extents.constData()); // left, right, top, bottom
        FramedWindow window;
        window.title = Title(client);
        window.client = QRect(at.reply->dst_x, at.reply->dst_y, size.reply->width, size.reply->height);
        window.frame = window.client.marginsAdded(
            QMargins(int(margin[0]), int(margin[2]), int(margin[1]), int(margin[3])));
        windows.push_back(window);
    }
    return windows;
}

void XDesktop::Close(const QString& title, qint64 pid) const
{
    for (const unsigned client : ClientsOf(pid)) {
        if (Title(client) != title)
            continue;
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = client;
        message.type = Atom("WM_PROTOCOLS");
        message.data.data32[0] = Atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_connection, 0, client, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(m_connection);
    }
}

} // namespace kivtest
