#include "platform/ui/CDialogRunner.h"
#include "platform/ui/CKivIcons.h"

#include <QDialog>
#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(DialogRunner, HandlerAnswersWithoutAModalLoop)
{
    QDialog dialog;
    int seen = 0;
    const auto previous = CDialogRunner::SetHandler([&](QDialog& d) {
        ++seen;
        EXPECT_EQ(&d, &dialog);
        d.accept();
        return d.result();
    });
    EXPECT_EQ(CDialogRunner::Run(dialog), QDialog::Accepted);
    EXPECT_EQ(seen, 1);
    CDialogRunner::SetHandler(previous);
}

// Share of the image's pixels that are not transparent.
double Coverage(const QImage& image)
{
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0;
    return double(painted) / (image.width() * image.height());
}

TEST(KivIcons, EveryImageIsDrawnAtEachSize)
{
    for (int i = 0; i < CKivIcons::ItemImageCount; ++i) {
        const QImage small = CKivIcons::ItemPixmap(i, false).toImage();
        const QImage large = CKivIcons::ItemPixmap(i, true).toImage();
        EXPECT_EQ(small.size(), QSize(18, 16));
        EXPECT_EQ(large.size(), QSize(32, 32));
        EXPECT_GT(Coverage(small), 0.15) << i;
        EXPECT_GT(Coverage(large), 0.15) << i;
        // Transparent corners: the pictures sit on any background.
        EXPECT_EQ(qAlpha(small.pixel(0, 0)), 0) << i;
    }
    for (int i = 0; i < CKivIcons::ToolImageCount; ++i) {
        const QImage tool = CKivIcons::ToolImage(i).pixmap(16, 16).toImage();
        EXPECT_GT(Coverage(tool), 0.1) << i;
    }
    EXPECT_TRUE(CKivIcons::ToolImage(CKivIcons::ToolImageCount).isNull());
    EXPECT_EQ(Coverage(CKivIcons::ItemPixmap(-1, false).toImage()), 0.0);
}

TEST(KivIcons, ImagesDifferFromEachOther)
{
    QList<QImage> seen;
    for (int i = 0; i < CKivIcons::ItemImageCount; ++i) {
        const QImage image = CKivIcons::ItemPixmap(i, true).toImage();
        for (const QImage& other : seen)
            EXPECT_NE(image, other) << i;
        seen << image;
    }
}

} // namespace
