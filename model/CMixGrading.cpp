// A mix's own numbers, all derived from its constituents at each call and
// never stored: its share of solids, its grading, the fluids it holds and
// their shares, its cost. Only the fluid list is cached. A contained mix
// answers through the same operations, loading itself first when it is due.
#include "model/CMix.h"

#include "model/CSample.h"

#include <cmath>

namespace {

constexpr double kNoSolids = 1e-5;

bool HasSolids(double dryFraction)
{
    return dryFraction > 0.0 && std::fabs(dryFraction) >= kNoSolids;
}

} // namespace

double CMix::SolidsOf(int gradedIndex)
{
    const double p = GetProportion(gradedIndex);
    if (GetIsDry(gradedIndex))
        return p;
    const double dry = GetGradedConstituent(gradedIndex)->GetDryFraction();
    // A constituent whose solids cannot be told brings none.
    return std::isfinite(dry) ? p * dry : 0.0;
}

double CMix::GetDryFraction()
{
    LoadDetailsIfDue();
    double dry = 0.0;
    for (int i = 0; i < GetGradedConstituentCount(); ++i)
        dry += SolidsOf(i);
    return dry;
}

double CMix::GetFluidFraction()
{
    return 1.0 - GetDryFraction();
}

template <class Value>
double CMix::WeightedBySolids(Value value)
{
    LoadDetailsIfDue();
    const double dry = GetDryFraction();
    if (std::fabs(dry) < kNoSolids)
        return 1.0;
    double sum = 0.0;
    for (int i = 0; i < GetGradedConstituentCount(); ++i) {
        const double solids = SolidsOf(i);
        if (solids != 0.0)
            sum += solids / dry * value(GetGradedConstituent(i));
    }
    return sum;
}

double CMix::ComputePercPassing(double size)
{
    return WeightedBySolids([size](CItem* constituent) {
        if (auto* mix = dynamic_cast<CMix*>(constituent))
            return mix->ComputePercPassing(size);
        auto* sample = dynamic_cast<CSample*>(constituent);
        return sample ? sample->GetFractionPassingAtSize(size) : 0.0;
    });
}

double CMix::GetFractionPassingBySieveId(int32_t sieveId)
{
    return WeightedBySolids([sieveId](CItem* constituent) {
        if (auto* mix = dynamic_cast<CMix*>(constituent))
            return mix->GetFractionPassingBySieveId(sieveId);
        auto* sample = dynamic_cast<CSample*>(constituent);
        return sample ? sample->GetFractionPassingBySieveId(sieveId) : 0.0;
    });
}

CItemArray CMix::GetSieves()
{
    LoadDetailsIfDue();
    return m_sieves;
}

bool CMix::AllSamplesHaveSieve(int32_t sieveId)
{
    LoadDetailsIfDue();
    for (int i = 0; i < GetGradedConstituentCount(); ++i) {
        CItem* constituent = GetGradedConstituent(i);
        auto* mix = dynamic_cast<CMix*>(constituent);
        auto* sample = dynamic_cast<CSample*>(constituent);
        const bool has = mix ? mix->AllSamplesHaveSieve(sieveId) : sample && sample->HasSieve(sieveId);
        if (!has)
            return false;
    }
    return true;
}

CItemArray* CMix::CollectFluids()
{
    LoadDetailsIfDue();
    if (m_bFluidsValid)
        return &m_allFluids;
    m_allFluids.RemoveAll();
    m_allFluids.Append(m_fluids);
    for (int j = 0; j < m_mixes.GetSize(); ++j)
        if (auto* mix = dynamic_cast<CMix*>(m_mixes.GetAt(j)); mix && !m_mixIsDry[j])
            m_allFluids.Append(*mix->CollectFluids());
    for (int j = 0; j < m_samples.GetSize(); ++j)
        if (auto* sample = dynamic_cast<CSample*>(m_samples.GetAt(j)); sample && !m_sampleIsDry[j])
            m_allFluids.Append(sample->GetFluids());
    m_bFluidsValid = true;
    return &m_allFluids;
}

double CMix::GetFluidContent(int32_t fluidId)
{
    if (CollectFluids()->FindById(fluidId) == -1)
        return 0.0;
    const int own = m_fluids.FindById(fluidId);
    double content = own == -1 ? 0.0 : m_fluidProportions[own];
    for (int j = 0; j < m_samples.GetSize(); ++j)
        if (auto* sample = dynamic_cast<CSample*>(m_samples.GetAt(j)); sample && !m_sampleIsDry[j])
            content += m_sampleProportions[j] * sample->GetFluidFractionOfTotal(fluidId);
    for (int j = 0; j < m_mixes.GetSize(); ++j)
        if (auto* mix = dynamic_cast<CMix*>(m_mixes.GetAt(j)); mix && !m_mixIsDry[j])
            content += m_mixProportions[j] * mix->GetFluidContent(fluidId);
    return content;
}

double CMix::GetFluidContentDryBasis(int32_t fluidId)
{
    const double content = GetFluidContent(fluidId);
    const double dry = GetDryFraction();
    return HasSolids(dry) ? content / dry : -1.0;
}

double CMix::GetCost()
{
    LoadDetailsIfDue();
    double cost = 0.0;
    for (int i = 0; i < GetConstituentCount(); ++i)
        cost += GetProportion(i) * GetConstituent(i)->GetCost();
    return cost;
}

double CMix::GetConstituentUnitCost(int i) const
{
    return GetConstituent(i)->GetCost();
}
