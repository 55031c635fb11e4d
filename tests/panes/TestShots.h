#pragma once

class QImage;

// Saves what a test shows, as <name>.png in the folder that
// KIV_TEST_SHOTS names, for a person to look at; without it, nothing.
void SaveShot(const QImage& image, const char* name);
