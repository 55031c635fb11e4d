#pragma once

// Widths the grids keep in the user's profile are in twips, 1440 to the
// logical inch. These turn them into pixels of a device with the given
// logical resolution and back, rounding to the nearest.
int TwipsToPixels(int twips, int dpi);
int PixelsToTwips(int pixels, int dpi);
