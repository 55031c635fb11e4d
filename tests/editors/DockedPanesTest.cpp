#include "tests/editors/DockedPanesTest.h"

#include "model/CSample.h"
#include "model/CSpec.h"
#include "panes/CFlexGrid.h"

#include <QAction>
#include <QMenu>

namespace editortest {

int32_t DockedPanesTest::StoreWetSample(double grossMass,
                                        std::initializer_list<std::pair<int32_t, double>> fluids,
                                        std::initializer_list<std::pair<int32_t, double>> masses,
                                        int32_t specId, bool presieved)
{
    CSample sample(1, 0, true);
    sample.SetName(QStringLiteral("Wet sand"));
    sample.SetGrossMass(grossMass);
    sample.SetPresieved(presieved);
    for (const auto& [fluid, mass] : fluids)
        sample.AddFluid(fluid, mass, 0xFFFFFFFF);
    for (const auto& [sieve, mass] : masses)
        sample.AddSieve(sieve, mass);
    if (specId)
        sample.AddSpec(specId);
    EXPECT_TRUE(sample.Save());
    return sample.GetId();
}

int32_t DockedPanesTest::StoreFluidLimits(std::initializer_list<FluidLimit> limits)
{
    CSpec spec(1, 0, true);
    spec.SetName(QStringLiteral("Wearing course"));
    for (const FluidLimit& limit : limits)
        spec.AddFluid(limit.fluid, limit.max, limit.min, CSpec::OtherSpecType(limit.basis));
    EXPECT_TRUE(spec.Save());
    return spec.GetId();
}

QStringList DockedPanesTest::RowOf(const CFlexGrid& grid, int row)
{
    QStringList texts;
    for (int c = 0; c < grid.GetCols(); ++c)
        texts << grid.GetTextMatrix(row, c);
    return texts;
}

QStringList DockedPanesTest::Texts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace editortest
