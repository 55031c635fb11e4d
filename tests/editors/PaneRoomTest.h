#pragma once

#include "tests/editors/DockedPanesTest.h"

#include "model/CMix.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "tests/support/InitialSieves.h"

#include <QMouseEvent>
#include <QStyle>
#include <QTest>

#include <memory>
#include <tuple>

namespace editortest {

// The editors' panes in a full-size window, as a laboratory's items fill
// them: every pane shows its titles, columns and rows whole, at the
// desktop's font and at a larger one.
class PaneRoomTest : public DockedPanesTest
{
protected:
    // A wet sample of water and bitumen over four sieves, with a cost,
    // linked to a specification of those sieves and fluids.
    // With the whole envelope, the specification limits eleven sieves,
    // seven more than the sample holds.
    int32_t StoreLabSample(int32_t& spec, bool wholeEnvelope = false)
    {
        CSpec limits(1, 0, true);
        limits.SetName(QStringLiteral("Combined 20mm concrete"));
        limits.AddSieve(kSieve38, 1.0, 1.0);
        limits.AddSieve(kSieve19, 1.0, 0.9);
        limits.AddSieve(kSieve4, 0.555, 0.255);
        limits.AddSieve(kSieve75u, 0.05, 0.0);
        if (wholeEnvelope)
            for (const auto& [sieve, upper, lower] :
                 { std::tuple{ kivtest::kSieve9, 0.8, 0.6 }, std::tuple{ kivtest::kSieve12, 0.9, 0.75 },
                   std::tuple{ kivtest::kSieve2, 0.42, 0.2 }, std::tuple{ kSieve1, 0.32, 0.14 },
                   std::tuple{ kivtest::kSieve600u, 0.25, 0.1 }, std::tuple{ kivtest::kSieve300u, 0.16, 0.06 },
                   std::tuple{ kivtest::kSieve150u, 0.1, 0.02 } })
                limits.AddSieve(sieve, upper, lower);
        limits.AddFluid(kWater, 0.125, 0.0625, CSpec::PercentOfTotal);
        limits.AddFluid(kBitumen, 0.065, 0.045, CSpec::PercentOfSolids);
        EXPECT_TRUE(limits.Save());
        spec = limits.GetId();
        CSample sample(1, 0, true);
        sample.SetName(QStringLiteral("Crushed rock 20mm"));
        sample.SetGrossMass(1042.5);
        sample.SetCost(24.5);
        for (const auto& [sieve, mass] : { std::pair{ kSieve38, 0.0 }, std::pair{ kSieve19, 120.0 },
                                           std::pair{ kSieve4, 540.0 }, std::pair{ kSieve75u, 300.0 } })
            sample.AddSieve(sieve, mass);
        sample.AddFluid(kWater, 30.5, CSample::NoColour);
        sample.AddFluid(kBitumen, 12.0, CSample::NoColour);
        sample.AddSpec(spec);
        EXPECT_TRUE(sample.Save());
        return sample.GetId();
    }

    // A blend of that sample, a sand and bitumen, linked to the sieves and
    // the specification, each constituent with a cost.
    int32_t StoreLabMix(int32_t sample, int32_t spec,
                        const QString& sandName = QStringLiteral("Concrete sand 0/2"))
    {
        CSample sand(1, 0, true);
        sand.SetName(sandName);
        sand.SetGrossMass(1000.0);
        sand.SetCost(15.0);
        sand.AddSieve(kSieve4, 60.0);
        sand.AddSieve(kSieve75u, 700.0);
        EXPECT_TRUE(sand.Save());
        CMix mix(1, 0, true);
        mix.SetName(QStringLiteral("Wearing course blend"));
        mix.AddSample(sample, 0.55, CMix::NoColour, false);
        mix.AddSample(sand.GetId(), 0.4, CMix::NoColour, false);
        mix.AddFluid(kBitumen, 0.05, CMix::NoColour);
        for (int32_t sieve : { kSieve38, kSieve19, kSieve4, kSieve75u })
            mix.AddSieve(sieve);
        mix.AddSpec(spec);
        EXPECT_TRUE(mix.Save());
        return mix.GetId();
    }

    // The editor of the kind on those items, opened at the window size the
    // profile holds, with no layout stored; the user picks the
    // specification with the keyboard.
    std::unique_ptr<CEditItemFrame> OpenLabEditor(uint8_t kind, QSize size, bool wholeEnvelope = false)
    {
        int32_t spec = 0;
        const int32_t sample = StoreLabSample(spec, wholeEnvelope);
        const int32_t mix = StoreLabMix(sample, spec);
        std::unique_ptr<CEditItemFrame> frame =
            OpenSized(kind, kind == KindSample ? sample : kind == KindMix ? mix : spec, size,
                      kind == KindSpec ? QString() : QStringLiteral("Combined 20mm concrete"));
        return frame;
    }

    // The same opened as the editor starts with no layout stored:
    // maximised, over the eleven sieves of the whole envelope.
    std::unique_ptr<CEditItemFrame> OpenLabEditorAsStarted(uint8_t kind)
    {
        int32_t spec = 0;
        const int32_t sample = StoreLabSample(spec, true);
        const int32_t mix = StoreLabMix(sample, spec);
        return OpenAsStarted(kind, kind == KindSample ? sample : kind == KindMix ? mix : spec,
                             kind == KindSpec ? QString() : QStringLiteral("Combined 20mm concrete"));
    }

    // The user drags the border right of the pane by dx pixels: pressed,
    // moved and let go on the window itself, as a mouse does.
    static void DragBorderRightOf(CEditItemFrame& frame, const QWidget& pane, int dx)
    {
        const QPoint border(pane.geometry().right() + (BorderExtent(frame) + 1) / 2, pane.geometry().center().y());
        const auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent event(type, at, frame.mapToGlobal(at), button, held, {});
            QCoreApplication::sendEvent(&frame, &event);
        };
        mouse(QEvent::MouseButtonPress, border, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, border + QPoint(dx, 0), Qt::NoButton, Qt::LeftButton);
        QTest::qWait(50);
        mouse(QEvent::MouseButtonRelease, border + QPoint(dx, 0), Qt::LeftButton, Qt::NoButton);
    }

    static int BorderExtent(const QWidget& frame)
    {
        return frame.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, &frame);
    }

    static const char* Name(uint8_t kind)
    {
        return kind == KindSample ? "sample" : kind == KindMix ? "mix" : "spec";
    }
};

} // namespace editortest
