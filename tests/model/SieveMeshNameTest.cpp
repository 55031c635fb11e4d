#include "model/CSieve.h"

#include <gtest/gtest.h>

namespace {

struct MeshCase
{
    double mm;
    const char* name;
};

class SieveMeshName : public testing::TestWithParam<MeshCase>
{
};

TEST_P(SieveMeshName, FollowsTheTable)
{
    EXPECT_EQ(CSieve::GetMeshNameForSize(GetParam().mm), QString::fromUtf8(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SieveMeshName,
    testing::Values(MeshCase{ 0.075, "#200" },
                    MeshCase{ 0.0754, "#200" },       // to the nearest micrometre
                    MeshCase{ 0.074, "#200" },        // a second size of one aperture
                    MeshCase{ 0.0745, "#200" },       // rounds up to 75 µm
                    MeshCase{ 0.02, "#635" },         // first row
                    MeshCase{ 2.36, "#8" },
                    MeshCase{ 5.66, "#3.5" },
                    MeshCase{ 6.35, "1/4\"" },
                    MeshCase{ 9.51, "3/8\"" },
                    MeshCase{ 38.1, "1 1/2\"" },
                    MeshCase{ 101.6, "4\"" },         // last row
                    MeshCase{ 3.0, "0.1181\"" },      // not listed: inches
                    MeshCase{ 0.0, "0.0000\"" },
                    MeshCase{ 1000.0, "39.3701\"" }),
    [](const testing::TestParamInfo<MeshCase>& info) { return "Case" + std::to_string(info.index); });

} // namespace
