#pragma once

#include <QPixmap>
#include <cstdint>

// The creation wizards' pictures, drawn with QPainter: the watermark of the
// welcome and completion pages (the kind's picture on a blue band: a beaker
// for samples, a group of beakers for mixes, a sheet of grading curves
// before a beaker for specifications) and the header picture of the inner
// pages (the kind's small picture in a yellow disc). A screen of fewer than
// 256 colours gets the sample's pictures, in few plain colours, for every
// kind. GUI thread only.
class CWizardPictures
{
public:
    static constexpr QSize kWatermarkSize{ 164, 314 };
    static constexpr QSize kHeaderSize{ 59, 59 };

    static QPixmap Watermark(uint8_t kind, bool bHighColour);
    static QPixmap Header(uint8_t kind, bool bHighColour);
};
