// Fitting a mix's proportions to one of its linked specifications.
#include "model/CMix.h"

#include "model/CProportionFit.h"
#include "model/CSpec.h"
#include "model/CSpecBand.h"
#include "model/ISieveSize.h"

#include <cmath>

double CMix::SpecDeviation(int nSpec)
{
    auto* spec = dynamic_cast<CSpec*>(GetSpec(nSpec));
    if (!spec)
        return 0.0;
    double sum = 0.0;
    int rows = 0;
    for (int k = 0; k < spec->GetSieveCount(); ++k, ++rows) {
        auto* sieve = dynamic_cast<ISieveSize*>(spec->GetSieve(k));
        const double size = sieve ? sieve->GetSize() : -1.0;
        sum += CSpecBand(spec->GetSieveMax(k), spec->GetSieveMin(k)).Excess(ComputePercPassing(size));
    }
    for (int j = 0; j < spec->GetFluidCount(); ++j, ++rows) {
        const int32_t fluidId = spec->GetFluid(j)->GetId();
        // Any basis but the solids' is a share of the total mass.
        const double value = spec->GetFluidSpecType(j) == CSpec::PercentOfSolids
            ? GetFluidContentDryBasis(fluidId)
            : GetFluidContent(fluidId);
        sum += CSpecBand(spec->GetFluidMax(j), spec->GetFluidMin(j)).Excess(value);
    }
    return rows > 0 ? std::sqrt(sum / rows) : 0.0;
}

double CMix::FitTarget::Deviation()
{
    return m_mix.SpecDeviation(m_nSpec);
}

bool CMix::FitTarget::IsStopRequested()
{
    return m_mix.m_bCancelFit || m_nSpec >= m_mix.m_specs.GetSize();
}

void CMix::FitToSpec(int nSpec, int nMaxIterations, bool bUnlockedOnly, bool bRealTimeDisplay,
                     IFitObserver* observer)
{
    if (m_bFitRunning || nSpec < 0 || nSpec >= m_specs.GetSize())
        return;
    m_bCancelFit = false;
    m_bFitRunning = true;
    const std::vector<double> before = AllProportions();

    QuietProportions proportions(*this);
    FitTarget target(*this, nSpec);
    CProportionFit::Options options;
    options.maxPasses = nMaxIterations;
    options.unlockedOnly = bUnlockedOnly;
    options.realTimeDisplay = bRealTimeDisplay;
    CProportionFit::Run(proportions, target, options, observer);

    MarkIfMoved(before);
    m_bFitRunning = false;
}
