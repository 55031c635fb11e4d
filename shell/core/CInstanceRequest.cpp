#include "shell/core/CInstanceRequest.h"

#include <QStringDecoder>
#include <QtEndian>

namespace {

constexpr int kLengthBytes = 4;
const QByteArray kActivateWord = QByteArrayLiteral("activate");
const QByteArray kOpenPrefix = QByteArrayLiteral("open\n");
const int kMaxPayload = int(kOpenPrefix.size()) + CInstanceRequest::kMaxPathBytes;

} // namespace

CInstanceRequest CInstanceRequest::MakeActivate()
{
    return {};
}

CInstanceRequest CInstanceRequest::MakeOpen(const QString& absolutePath)
{
    CInstanceRequest request;
    request.m_kind = Open;
    request.m_path = absolutePath;
    return request;
}

QByteArray CInstanceRequest::Encode() const
{
    const QByteArray payload = m_kind == Open ? kOpenPrefix + m_path.toUtf8() : kActivateWord;
    QByteArray frame(kLengthBytes, '\0');
    qToBigEndian(quint32(payload.size()), frame.data());
    return frame + payload;
}

CInstanceRequest::ReadResult CInstanceRequest::Read(const QByteArray& received,
                                                    CInstanceRequest& out)
{
    if (received.size() < kLengthBytes)
        return ReadResult::Incomplete;
    const quint32 length = qFromBigEndian<quint32>(received.constData());
    if (length > quint32(kMaxPayload))
        return ReadResult::Malformed;
    const qsizetype total = kLengthBytes + qsizetype(length);
    if (received.size() < total)
        return ReadResult::Incomplete;
    if (received.size() > total)
        return ReadResult::Malformed;

    const QByteArray payload = received.mid(kLengthBytes);
    if (payload == kActivateWord) {
        out = MakeActivate();
        return ReadResult::Complete;
    }
    if (!payload.startsWith(kOpenPrefix))
        return ReadResult::Malformed;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString path = utf8(QByteArrayView(payload).sliced(kOpenPrefix.size()));
    if (utf8.hasError() || !path.startsWith(u'/') || path.contains(QChar(0)))
        return ReadResult::Malformed;
    out = MakeOpen(path);
    return ReadResult::Complete;
}
