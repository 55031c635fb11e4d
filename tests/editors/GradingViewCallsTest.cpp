#include "tests/editors/GradingPanesTest.h"

#include "model/CItem.h"
#include "panes/CGradingView.h"
#include "tests/editors/RecordedPlotCalls.h"

#include <memory>

namespace editortest {
namespace {

constexpr int32_t kWater = 1;

// The grading view's calls, as the stand-in control registered under the
// plot's class id for the test logs them.
class GradingViewCallsTest : public GradingPanesTest
{
protected:
    void SetUp() override
    {
        GradingPanesTest::SetUp();
        m_calls = std::make_unique<RecordedPlotCalls>();
        ASSERT_TRUE(m_calls->IsReady());
    }
    void TearDown() override
    {
        m_calls.reset();
        GradingPanesTest::TearDown();
    }

    QStringList TakeCalls() const { return m_calls->Take(); }
    // The calls of one refresh of the view.
    QStringList Refresh(CEditItemFrame& frame) const
    {
        TakeCalls();
        frame.GetGradingView()->RefreshPlot();
        return TakeCalls();
    }

private:
    std::unique_ptr<RecordedPlotCalls> m_calls;
};

const QStringList kBlackGraph{ "ClearAllPoints()", "ClearAllSpecs()", "NumGraphs(1)",
                               "SetPlotColour(0, 0)", "SetPlotWidth(0, 2)",
                               "SetPlotStyle(0, 0)" };

TEST_F(GradingViewCallsTest, ASampleIsOneBlackCurveWithItsTicksAndTheChosenEnvelope)
{
    const int32_t spec = StoreLimits({ { kSieve19, 0.7, 0.5 }, { kSieve1, -1.0, 0.1 } });
    auto frame = OpenStored(KindSample,
                            StoreGradedSample({ { kSieve38, 0.0 }, { kSieve19, 400.0 },
                                                { kSieve4, 300.0 }, { kSieve75u, 250.0 } },
                                              spec));
    QStringList expected = kBlackGraph;
    expected << "SetPlotPoint(0, 38.1, 1)" << "SetTickPoint(38.1, \"38.1mm\")"
             << "SetPlotPoint(0, 19.1, 0.6)" << "SetTickPoint(19.1, \"19.1mm\")"
             << "SetPlotPoint(0, 4.75, 0.3)" << "SetTickPoint(4.75, \"4.75mm\")"
             << "SetPlotPoint(0, 0.075, 0.05)" << "SetTickPoint(0.075, \"75µm\")";
    EXPECT_EQ(Refresh(*frame), expected);

    SelectSpec(*frame, 0);
    // A lower limit alone: the envelope's top is 100 %.
    expected << "AddPercPassingSpec(19.1, 0.5, 0.7)" << "SetTickPoint(19.1, \"19.1mm\")"
             << "AddPercPassingSpec(1, 0.1, 1)" << "SetTickPoint(1, \"1.00mm\")";
    EXPECT_EQ(Refresh(*frame), expected);
}

TEST_F(GradingViewCallsTest, ASpecificationIsItsEnvelopeAlone)
{
    auto frame = OpenStored(KindSpec, StoreLimits({ { kSieve19, 0.9, -1.0 } }));
    EXPECT_EQ(Refresh(*frame),
              (QStringList{ "ClearAllPoints()", "ClearAllSpecs()", "AddPercPassingSpec(19.1, 0, 0.9)",
                            "SetTickPoint(19.1, \"19.1mm\")" }));
}

TEST_F(GradingViewCallsTest, AMixPlotsItsSampleWithinItsOwnSizeRange)
{
    const int32_t sample = StoreGradedSample(
        { { kSieve38, 0.0 }, { kSieve19, 400.0 }, { kSieve4, 300.0 }, { kSieve75u, 250.0 } });
    auto frame = OpenStored(KindMix, StoreGradedMix(sample, { kSieve19, kSieve4 }, 0, kWater));
    const QStringList calls = Refresh(*frame);
    EXPECT_TRUE(calls.contains("NumGraphs(2)"));
    EXPECT_TRUE(calls.contains("SetPlotColour(1, 255)"));
    EXPECT_TRUE(calls.contains("SetPlotWidth(1, 1)"));
    // The sample's own 38.1 and 0.075 mm sieves lie outside the mix's.
    EXPECT_FALSE(calls.contains("SetPlotPoint(1, 38.1, 1)"));
    EXPECT_FALSE(calls.contains("SetPlotPoint(1, 0.075, 0.05)"));
    EXPECT_EQ(calls.count("SetPlotPoint(1, 19.1, 0.6)"), 2);
    EXPECT_TRUE(calls.contains("SetPlotPoint(0, 4.75, 0.3)"));
    EXPECT_EQ(calls.filter("SetTickPoint").size(), 2);
}

TEST_F(GradingViewCallsTest, TheFlashIsTheConstituentsCurveByPosition)
{
    const int32_t sample = StoreGradedSample({ { kSieve19, 400.0 } });
    auto frame = OpenStored(KindMix, StoreGradedMix(sample, { kSieve19 }, 0, kWater));
    TakeCalls();
    frame->GetGradingView()->FlashConstituent(1);
    frame->GetGradingView()->FlashConstituent(0);
    EXPECT_EQ(TakeCalls(), QStringList{ "FlashOn(1)" });
}

} // namespace
} // namespace editortest
