#pragma once

class QImage;
class QString;
class QWidget;

// Saves what a test shows, as <name>.png in the folder that
// KIV_TEST_SHOTS names, for a person to look at; without it, nothing.
void SaveShot(const QImage& image, const char* name);
// What the widget shows.
void SaveShot(QWidget& widget, const QString& name);
