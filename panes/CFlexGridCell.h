#pragma once

#include <QString>

#include <cstdint>

// What one cell of a CFlexGrid shows, as the copy and print code read it.
// Colours are COLORREF values (0x00BBGGRR); 0 means the grid's own colour.
struct CFlexGridCell
{
    QString text;
    int alignment = 9;        // the cell's own alignment, else its column's
    uint32_t foreColour = 0;
    uint32_t backColour = 0;
    bool bold = false;
    bool fixed = false;       // in a fixed row or column
};
