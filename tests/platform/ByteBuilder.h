#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <cstring>

// Writes the bytes a test expects by hand, value by value, little-endian,
// so expectations never come from the archive writer under test.
class ByteBuilder
{
public:
    ByteBuilder& U8(uint8_t v)
    {
        m_bytes.append(static_cast<char>(v));
        return *this;
    }
    ByteBuilder& U16(uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
    ByteBuilder& U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    ByteBuilder& Raw(QByteArrayView bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    // A new-class record: tag, schema, name length, name.
    ByteBuilder& NewClass(uint16_t schema, const char* name)
    {
        return U16(0xFFFF).U16(schema).U16(static_cast<uint16_t>(std::strlen(name))).Raw(name);
    }

    operator QByteArray() const { return m_bytes; }
    QByteArray Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};
