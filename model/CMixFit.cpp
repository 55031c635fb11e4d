// Fitting a mix's proportions to one of its linked specifications.
#include "model/CMix.h"

#include "model/CProportionFit.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "model/CSpecBand.h"
#include "model/ISieveSize.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNoSolids = 1e-5;

} // namespace

void CMix::DeviationTable::Fill(CMix& mix, int nSpec)
{
    m_graded.clear();
    m_sieveBands.clear();
    m_passing.clear();
    m_fluidRows.clear();
    auto* spec = dynamic_cast<CSpec*>(mix.GetSpec(nSpec));
    m_bHasSpec = spec != nullptr;
    if (!spec)
        return;

    // The graded constituents as GradedSolids takes them.
    std::vector<CMix*> gradedMixes;
    std::vector<CSample*> gradedSamples;
    for (int j = 0; j < mix.m_mixes.GetSize(); ++j) {
        CItem* item = mix.m_mixes.GetAt(j);
        m_graded.push_back({ &mix.m_mixProportions[j], mix.m_mixIsDry[j] ? 1.0 : item->GetDryFraction() });
        gradedMixes.push_back(dynamic_cast<CMix*>(item));
        gradedSamples.push_back(nullptr);
    }
    for (int j = 0; j < mix.m_samples.GetSize(); ++j) {
        CItem* item = mix.m_samples.GetAt(j);
        m_graded.push_back({ &mix.m_sampleProportions[j], mix.m_sampleIsDry[j] ? 1.0 : item->GetDryFraction() });
        gradedMixes.push_back(nullptr);
        gradedSamples.push_back(dynamic_cast<CSample*>(item));
    }

    std::vector<double> sizes;
    for (int k = 0; k < spec->GetSieveCount(); ++k) {
        ISieveSize* sieve = spec->GetSieve(k)->AsSieveSize();
        sizes.push_back(sieve ? sieve->GetSize() : -1.0);
        m_sieveBands.emplace_back(spec->GetSieveMax(k), spec->GetSieveMin(k));
    }
    const size_t rows = sizes.size();
    m_passing.assign(rows * m_graded.size(), 0.0);
    for (size_t e = 0; e < m_graded.size(); ++e) {
        double* column = m_passing.data() + e * rows;
        if (gradedMixes[e]) {
            const std::vector<double> passing = gradedMixes[e]->ComputePercPassingAt(sizes);
            std::copy_n(passing.begin(), rows, column);
        } else if (gradedSamples[e]) {
            const std::vector<double>& passing = gradedSamples[e]->GetFractionsPassingAtSizes(sizes);
            std::copy_n(passing.begin(), rows, column);
        }
    }

    for (int r = 0; r < spec->GetFluidCount(); ++r) {
        const int32_t fluidId = spec->GetFluid(r)->GetId();
        // Any basis but the solids' is a share of the total mass.
        const int own = mix.m_fluids.FindById(fluidId);
        FluidRow row{ CSpecBand(spec->GetFluidMax(r), spec->GetFluidMin(r)),
                      spec->GetFluidSpecType(r) == CSpec::PercentOfSolids,
                      mix.CollectFluids()->FindById(fluidId) != -1,
                      own == -1 ? nullptr : &mix.m_fluidProportions[own], {} };
        const size_t mixes = size_t(mix.m_mixes.GetSize());
        for (size_t j = 0; j < size_t(mix.m_samples.GetSize()); ++j)
            if (CSample* sample = gradedSamples[mixes + j]; sample && !mix.m_sampleIsDry[j])
                row.terms.push_back({ &mix.m_sampleProportions[j], sample->GetFluidFractionOfTotal(fluidId) });
        for (size_t j = 0; j < mixes; ++j)
            if (CMix* contained = gradedMixes[j]; contained && !mix.m_mixIsDry[j])
                row.terms.push_back({ &mix.m_mixProportions[j], contained->GetFluidContent(fluidId) });
        m_fluidRows.push_back(std::move(row));
    }
}

double CMix::DeviationTable::Evaluate() const
{
    if (!m_bHasSpec)
        return 0.0;
    // Each share's weight in the grading, solids / dry as the grading
    // divides it; a share without solids is left out there.
    QVarLengthArray<double, 16> solids;
    double dry = 0.0;
    for (const Graded& g : m_graded) {
        // A constituent whose solids cannot be told brings none.
        solids.append(std::isfinite(g.dry) ? *g.proportion * g.dry : 0.0);
        dry += solids.back();
    }
    const bool bNoSolids = std::fabs(dry) < kNoSolids;
    const bool bHasSolids = dry > 0.0 && !bNoSolids;
    QVarLengthArray<double, 16> weights;
    QVarLengthArray<int, 16> weighted;
    for (int e = 0; e < solids.size(); ++e)
        if (solids[e] != 0.0) {
            weights.append(solids[e] / dry);
            weighted.append(e);
        }

    // Every row's sum takes the weighted shares in constituent order, as
    // the grading adds them; the rows' sums run side by side.
    const size_t sieveRows = m_sieveBands.size();
    QVarLengthArray<double, 32> passing(qsizetype(sieveRows), bNoSolids ? 1.0 : 0.0);
    if (!bNoSolids) {
        for (int w = 0; w < weights.size(); ++w) {
            const double weight = weights[w];
            const double* column = m_passing.data() + size_t(weighted[w]) * sieveRows;
            for (size_t k = 0; k < sieveRows; ++k)
                passing[qsizetype(k)] += weight * column[k];
        }
    }
    double sum = 0.0;
    int rows = 0;
    for (size_t k = 0; k < sieveRows; ++k, ++rows)
        sum += m_sieveBands[k].Excess(passing[qsizetype(k)]);
    for (const FluidRow& row : m_fluidRows) {
        double content = 0.0;
        if (row.bPresent) {
            content = row.ownProportion ? *row.ownProportion : 0.0;
            for (const FluidTerm& term : row.terms)
                content += *term.proportion * term.share;
        }
        const double value = !row.bSolidsBasis ? content : bHasSolids ? content / dry : -1.0;
        sum += row.band.Excess(value);
        ++rows;
    }
    return rows > 0 ? std::sqrt(sum / rows) : 0.0;
}

double CMix::SpecDeviation(int nSpec)
{
    DeviationTable table;
    table.Fill(*this, nSpec);
    return table.Evaluate();
}

void CMix::FitTarget::BeginPass()
{
    m_table.Fill(m_mix, m_nSpec);
}

double CMix::FitTarget::Deviation()
{
    return m_table.Evaluate();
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
