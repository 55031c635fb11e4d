// The grading computed from a sample's contents: sieve order, dry mass,
// fractions retained and passing, interpolation at any size, the two caches
// and the fluid shares.
#include "model/CSample.h"

#include "db/CDataSources.h"
#include "model/CGradingCurve.h"
#include "model/CItemFactory.h"

#include <numeric>

void CSample::SortSieves()
{
    // The masses follow their sieve objects.
    const std::vector<int> order = m_sieves.SortBySizeOrder(true);
    if (!order.empty()) {
        const std::vector<double> masses = m_massRetained;
        for (size_t i = 0; i < order.size(); ++i)
            m_massRetained[i] = masses[size_t(order[i])];
    }
    m_bSievesSorted = true;
    EmptyCaches();
}

void CSample::SortIfNeeded()
{
    if (!m_bSievesSorted)
        SortSieves();
}

void CSample::EmptyCaches()
{
    m_passingBySieveId.clear();
    m_passingAtSize.clear();
    m_askedSizes.clear();
    m_passingAtAskedSizes.clear();
}

CGradingCurve CSample::Curve(std::vector<double>& sizes)
{
    LoadDetailsIfDue();
    SortIfNeeded();
    sizes.resize(m_sieves.GetSize());
    for (int i = 0; i < m_sieves.GetSize(); ++i)
        sizes[i] = HeldSieveSize(m_sieves.GetAt(i));
    return CGradingCurve(sizes, m_massRetained, GetDryMass());
}

double CSample::GetTotalFluidMass()
{
    LoadDetailsIfDue();
    return std::accumulate(m_fluidMasses.begin(), m_fluidMasses.end(), 0.0);
}

double CSample::GetDryMass()
{
    return GetGrossMass() - GetTotalFluidMass();
}

bool CSample::IsGradingComputable()
{
    return CGradingCurve::IsComputable(GetDryMass());
}

double CSample::GetFractionRetained(int i)
{
    std::vector<double> sizes;
    return Curve(sizes).FractionRetained(i).value_or(0.0);
}

double CSample::GetFractionPassing(int i)
{
    std::vector<double> sizes;
    return Curve(sizes).FractionPassing(i).value_or(0.0);
}

double CSample::GetMassPassing(int i)
{
    std::vector<double> sizes;
    return Curve(sizes).MassPassing(i);
}

double CSample::GetFractionPassingBySieveId(int32_t sieveId)
{
    LoadDetailsIfDue();
    SortIfNeeded();
    if (const auto cached = m_passingBySieveId.constFind(sieveId); cached != m_passingBySieveId.cend())
        return *cached;
    const int k = m_sieves.FindById(sieveId);
    const double value = k >= 0 ? GetFractionPassing(k) : GetFractionPassingAtSize(GetSieveSize(sieveId));
    m_passingBySieveId.insert(sieveId, value);
    return value;
}

double CSample::GetFractionPassingAtSize(double size)
{
    // Nothing passes at a size that is no size (a sieve that could not be
    // found); not caching it keeps a NaN out of the cache's keys.
    if (!(size > 0.0))
        return 0.0;
    LoadDetailsIfDue();
    SortIfNeeded();
    if (const auto cached = m_passingAtSize.constFind(size); cached != m_passingAtSize.cend())
        return *cached;
    std::vector<double> sizes;
    const double value = Curve(sizes).FractionPassingAtSize(size);
    m_passingAtSize.insert(size, value);
    return value;
}

const std::vector<double>& CSample::GetFractionsPassingAtSizes(const std::vector<double>& sizes)
{
    LoadDetailsIfDue();
    SortIfNeeded();
    if (sizes != m_askedSizes) {
        std::vector<double> passing;
        passing.reserve(sizes.size());
        for (double size : sizes)
            passing.push_back(GetFractionPassingAtSize(size));
        m_askedSizes = sizes;
        m_passingAtAskedSizes = std::move(passing);
    }
    return m_passingAtAskedSizes;
}

double CSample::GetSieveSize(int32_t sieveId)
{
    if (m_nDataSource != 0) {
        std::unique_ptr<CItem> sieve = CItemFactory::Create(KindSieve, m_nDataSource, sieveId, false);
        if (!sieve || !sieve->LoadHeader())
            return -1.0;
        return HeldSieveSize(sieve.get());
    }
    // A sample read from a file knows the sieves it carries, and those of
    // its specifications.
    if (const int k = m_sieves.FindById(sieveId); k >= 0)
        return HeldSieveSize(m_sieves.GetAt(k));
    for (int i = 0; i < m_specs.GetSize(); ++i) {
        const CItemArray dependencies = m_specs.GetAt(i)->GetDependencies();
        for (int j = 0; j < dependencies.GetSize(); ++j) {
            CItem* item = dependencies.GetAt(j);
            if (item->GetKind() == KindSieve && item->GetId() == sieveId)
                return HeldSieveSize(item);
        }
    }
    return LocalSieveSize(sieveId);
}

double CSample::GetFluidFractionOfTotal(int32_t fluidId)
{
    const int i = IndexOfFluid(fluidId);
    const double gross = GetGrossMass();
    if (i < 0 || !CGradingCurve::IsComputable(gross))
        return 0.0;
    return m_fluidMasses[i] / gross;
}

double CSample::GetFluidFractionOfSolids(int32_t fluidId)
{
    const int i = IndexOfFluid(fluidId);
    const double dry = GetDryMass();
    if (i < 0 || !CGradingCurve::IsComputable(dry))
        return 0.0;
    return m_fluidMasses[i] / dry;
}

double CSample::GetDryFraction()
{
    const double gross = GetGrossMass();
    if (!CGradingCurve::IsComputable(gross))
        return 0.0;
    // Fluids heavier than the whole sample leave no solids, not less than none.
    return std::max(GetDryMass(), 0.0) / gross;
}

double CSample::GetFluidFraction()
{
    if (!CGradingCurve::IsComputable(GetGrossMass()))
        return 0.0;
    return 1.0 - GetDryFraction();
}

double CSample::LocalSieveSize(int32_t sieveId)
{
    CDataSources& sources = *GetDataSources();
    const uint8_t local = sources.GetLocalIndex();
    if (local == 0 || !sources.EnsureConnected(local))
        return -1.0;
    std::unique_ptr<CItem> sieve = CItemFactory::Create(KindSieve, local, sieveId, false);
    if (!sieve || !sieve->LoadDetails())
        return -1.0;
    return HeldSieveSize(sieve.get());
}
