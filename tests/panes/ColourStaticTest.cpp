#include "panes/CColourStatic.h"
#include "tests/support/TestShots.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Black text on white, even under a dark palette of the desktop.
TEST(ColourStatic, BlackOnWhiteWhateverThePalette)
{
    const QPalette saved = QApplication::palette();
    QPalette dark = saved;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, QColor(220, 220, 220));
    QApplication::setPalette(dark);

    CColourStatic label(QStringLiteral("Connecting to the data sources..."));
    label.resize(260, 24);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    const QImage shot = label.grab().toImage();
    SaveShot(shot, "colourstatic");
    QApplication::setPalette(saved);

    EXPECT_EQ(label.TextColour(), 0x000000u);
    EXPECT_EQ(label.BackgroundColour(), 0xFFFFFFu);
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, shot.height() - 2), QColor(Qt::white));
    int darkest = 255;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            darkest = std::min(darkest, qGray(shot.pixel(x, y)));
    EXPECT_LT(darkest, 60) << "the text is drawn black";
}

} // namespace
