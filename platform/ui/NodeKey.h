#pragma once

#include <cstdint>

// The node of the explorer tree: data-source number in bits 0-7, item kind
// in bits 8-15, folder id in bits 16-23. Also the first value of the
// item-saved and item-deleted notices.
class NodeKey
{
public:
    constexpr NodeKey() = default;
    constexpr explicit NodeKey(uint32_t value) : m_value(value) {}
    constexpr NodeKey(uint8_t dataSource, uint8_t kind, uint8_t folder)
        : m_value(uint32_t(dataSource) | uint32_t(kind) << 8 | uint32_t(folder) << 16)
    {
    }

    constexpr uint8_t DataSource() const { return uint8_t(m_value); }
    constexpr uint8_t Kind() const { return uint8_t(m_value >> 8); }
    constexpr uint8_t Folder() const { return uint8_t(m_value >> 16); }
    constexpr uint32_t Value() const { return m_value; }

    constexpr bool operator==(const NodeKey&) const = default;

private:
    uint32_t m_value = 0;
};
