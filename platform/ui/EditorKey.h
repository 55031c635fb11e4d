#pragma once

#include <cstdint>

// An editor window's item: item kind in bits 0-7, data-source number in
// bits 8-15. The first value of the editor-closed and open-item notices.
class EditorKey
{
public:
    constexpr EditorKey() = default;
    constexpr explicit EditorKey(uint16_t value) : m_value(value) {}
    constexpr EditorKey(uint8_t kind, uint8_t dataSource)
        : m_value(uint16_t(kind | dataSource << 8))
    {
    }

    constexpr uint8_t Kind() const { return uint8_t(m_value); }
    constexpr uint8_t DataSource() const { return uint8_t(m_value >> 8); }
    constexpr uint16_t Value() const { return m_value; }

    constexpr bool operator==(const EditorKey&) const = default;

private:
    uint16_t m_value = 0;
};
