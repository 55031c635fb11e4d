#pragma once

#include <QColor>

#include <cstdint>

// Colours as the items and panes store them, COLORREF values 0x00BBGGRR,
// to and from the colours Qt paints with.
QColor FromColorRef(uint32_t colour);
uint32_t ToColorRef(const QColor& colour);
