#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The Windows-1252 code page of the 8-bit strings in archive files. It
// differs from Latin-1 in 0x80-0x9F (0x80 is the euro sign); the five bytes
// the code page leaves undefined map to the C1 controls of the same value,
// as Windows maps them, so every byte survives a round trip.
class CWindows1252
{
public:
    static QString Decode(QByteArrayView bytes);

    // Encodes text into bytes; false (and bytes unspecified) when some
    // character has no Windows-1252 byte.
    static bool Encode(const QString& text, QByteArray& bytes);
};
