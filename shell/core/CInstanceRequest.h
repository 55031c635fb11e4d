#pragma once

#include <QByteArray>
#include <QString>

// What a second start of the program asks of the running one: open an
// item file (by its absolute path) or come to the front. On the wire a
// request is a 4-byte big-endian length and that many bytes of UTF-8:
// "activate", or "open", a line feed and the path. The running program
// answers one byte, kHandled, once it has acted on the request.
class CInstanceRequest
{
public:
    enum Kind { Activate, Open };
    enum class ReadResult { Incomplete, Complete, Malformed };

    // The longest path a request carries, in UTF-8 bytes (the system's
    // own path limit less its terminating NUL).
    static constexpr int kMaxPathBytes = 4095;
    static constexpr char kHandled = 1;

    static CInstanceRequest MakeActivate();
    // The path must be absolute: the receiver runs in another folder.
    static CInstanceRequest MakeOpen(const QString& absolutePath);

    Kind GetKind() const { return m_kind; }
    const QString& GetPath() const { return m_path; }

    QByteArray Encode() const;

    // Reads a request from everything received so far on one connection.
    // Complete when exactly one well-formed request is there; Malformed
    // for a wrong length, trailing bytes, bad UTF-8, an unknown word or a
    // path that is empty, relative or holds a NUL.
    static ReadResult Read(const QByteArray& received, CInstanceRequest& out);

private:
    Kind m_kind = Activate;
    QString m_path;
};
