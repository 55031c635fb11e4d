/*
 * Holds a mix's contents as three item lists (contained mixes, samples, fluids), each with
 * parallel arrays of proportions, colours and locks, and dry flags for the first two. PartOf gives
 * a writable view of one group, and Locate turns a constituent index into a group and a position,
 * so most methods are thin layers over these two. Additions put the item in its list first and
 * append the values only if the list grew, while removals erase one position everywhere, which
 * keeps the arrays aligned. Edits mark the contents modified, and those that can alter which
 * fluids are present also clear m_bFluidsValid. The methods by index work on what is in memory, so
 * a due load must come first.
 */
#include "model/CMix.h"

#include "model/CItemFactory.h"
#include "model/CProportions.h"
#include "model/RequireFinite.h"
#include "platform/CArchive.h"

#include <cmath>

// The archive gets a blank mix of data source 0, which Serialize then fills.
const CArchiveClass CMix::s_class("CMix", 1, [] {
    return std::unique_ptr<CArchiveObject>(new CMix(0, 0, false));
});

namespace {

// Registered during static initialisation; AddContainedMix relies on it when it asks the factory
// for an item of KindMix.
const CItemFactory::Registration s_kind(KindMix, &CMix::s_class,
                                        [](uint8_t ds, int32_t id, bool bNew) -> std::unique_ptr<CItem> {
                                            return std::make_unique<CMix>(ds, id, bNew);
                                        });

// The array is read straight into its member and so bypasses the finite test in AppendValues; the
// values are checked here instead.
void ReadProportions(CArchive& ar, std::vector<double>& proportions, int count)
{
    ar.ReadArray(proportions, count);
    RequireFinite(proportions);
}

// j must be an existing position: erasing at the end of a vector is undefined.
template <class T>
void EraseAt(std::vector<T>& values, int j)
{
    values.erase(values.begin() + j);
}

} // namespace

CMix::CMix(uint8_t dataSource, int32_t id, bool bNew)
    : CItem(dataSource, id, bNew)
{
}

// Reading a mix loads it lazily and gives colours to constituents without
// one; that changes other's members but not what it holds, so the copy may do
// it through a non-const view.
CMix::CMix(const CMix& other)
    : CItem(other)
{
    CMix& source = const_cast<CMix&>(other);
    // When other has yet to load, there is nothing to take; the flags copied below leave this copy
    // waiting for its load as well.
    if (!source.NeedsDetailsLoad())
        CopyContents(source);
    // These assignments come after CopyContents because its Add calls mark the copy as modified;
    // set earlier, other's state would be overwritten.
    SetDetailsModified(other.m_bDetailsModified);
    SetModified(other.m_bModified);
    m_bNew = other.m_bNew;
    m_bDetailsLoaded = other.m_bDetailsLoaded;
    m_bHeaderLoaded = other.m_bHeaderLoaded;
    // The collected fluids are not copied, so the copy has to collect its own.
    m_bFluidsValid = false;
}

CMix::~CMix() = default;

void CMix::CopyContents(CMix& other)
{
    // Constituents of a mix of no data source cannot read anything, so they
    // travel whole; otherwise as items known by id.
    if (m_nDataSource == 0) {
        for (Part part : { Part::Mixes, Part::Samples, Part::Fluids }) {
            const Constituents from = other.PartOf(part);
            for (int j = 0; j < from.items.GetSize(); ++j) {
                // AddCopy reports no result here, so a refusal is recognised by an unchanged
                // count. Values appended without an item would shift every later constituent of
                // this group onto the wrong proportion.
                const int before = PartOf(part).items.GetSize();
                PartOf(part).items.AddCopy(from.items.GetAt(j));
                // The colour is settled in other first, so both mixes show the same one. Fluids
                // have no dry array, hence the null test before it is read.
                if (PartOf(part).items.GetSize() > before)
                    AppendValues(part, from.proportions[j], other.ValidateColour(part, j),
                                 from.isDry && (*from.isDry)[j] != 0);
            }
        }
        m_sieves.Append(other.m_sieves);
        m_specs.Append(other.m_specs);
    } else {
        // The values are other's, but the items are looked up again by id. A contained mix that
        // AddMix refuses leaves no gap: if mixes 4, 7 and 9 are copied and 7 is refused, 9 moves
        // from position 2 to position 1, and the samples and fluids move down by one in the
        // constituent index.
        for (int j = 0; j < other.m_samples.GetSize(); ++j)
            AddSample(other.m_samples.GetAt(j)->GetId(), other.m_sampleProportions[j],
                      other.ValidateSampleColour(j), other.m_sampleIsDry[j] != 0);
        for (int j = 0; j < other.m_mixes.GetSize(); ++j)
            AddMix(other.m_mixes.GetAt(j)->GetId(), other.m_mixProportions[j],
                   other.ValidateMixColour(j), other.m_mixIsDry[j] != 0);
        for (int j = 0; j < other.m_fluids.GetSize(); ++j)
            AddFluid(other.m_fluids.GetAt(j)->GetId(), other.m_fluidProportions[j],
                     other.ValidateFluidColour(j));
        for (int k = 0; k < other.m_sieves.GetSize(); ++k)
            AddSieve(other.m_sieves.GetAt(k)->GetId());
        for (int k = 0; k < other.m_specs.GetSize(); ++k)
            AddSpec(other.m_specs.GetAt(k)->GetId());
    }
    SetGroupId(other.GetGroupId());
}

std::unique_ptr<CItem> CMix::Clone() const
{
    return std::make_unique<CMix>(*this);
}

// Both directions must name the fields in the same order, since the stored order is the file form.
// Locks are not written.
void CMix::Serialize(CArchive& ar)
{
    CItem::Serialize(ar);
    if (ar.IsStoring()) {
        m_sieves.Serialize(ar);
        m_fluids.Serialize(ar);
        ar.WriteArray(m_fluidProportions);
        ar.WriteArray(m_fluidColours);
        m_specs.Serialize(ar);
        m_samples.Serialize(ar);
        ar.WriteArray(m_sampleProportions);
        ar.WriteArray(m_sampleIsDry);
        ar.WriteArray(m_sampleColours);
        m_mixes.Serialize(ar);
        ar.WriteArray(m_mixProportions);
        ar.WriteArray(m_mixIsDry);
        ar.WriteArray(m_mixColours);
        return;
    }
    // Loading replaces what the mix held, locks included, and does not add to it.
    EmptyContents();
    m_sieves.ReadOfKind(ar, KindSieve);
    m_fluids.ReadOfKind(ar, KindFluid);
    // The size of the list just read is the length required of each parallel array, so every item
    // list must be read before its values.
    ReadProportions(ar, m_fluidProportions, m_fluids.GetSize());
    ar.ReadArray(m_fluidColours, m_fluids.GetSize());
    m_specs.ReadOfKind(ar, KindSpec);
    m_samples.ReadOfKind(ar, KindSample);
    ReadProportions(ar, m_sampleProportions, m_samples.GetSize());
    ar.ReadArray(m_sampleIsDry, m_samples.GetSize());
    ar.ReadArray(m_sampleColours, m_samples.GetSize());
    m_mixes.ReadOfKind(ar, KindMix);
    ReadProportions(ar, m_mixProportions, m_mixes.GetSize());
    ar.ReadArray(m_mixIsDry, m_mixes.GetSize());
    ar.ReadArray(m_mixColours, m_mixes.GetSize());
    // Must follow the last proportions read, because the lock arrays take their sizes from the
    // proportions.
    LockAll();
    m_bFluidsValid = false;
}

// IsEmpty runs first because it also performs the due load.
bool CMix::IsValid()
{
    if (IsEmpty())
        return false;
    return CItem::IsValid();
}

// --- parts ---------------------------------------------------------------------

CMix::Constituents CMix::PartOf(Part part)
{
    switch (part) {
    case Part::Mixes:
        return { m_mixes, m_mixProportions, m_mixColours, &m_mixIsDry, m_mixLocks };
    case Part::Samples:
        return { m_samples, m_sampleProportions, m_sampleColours, &m_sampleIsDry, m_sampleLocks };
    case Part::Fluids:
        break;
    }
    return { m_fluids, m_fluidProportions, m_fluidColours, nullptr, m_fluidLocks };
}

const std::vector<double>& CMix::ProportionsOf(Part part) const
{
    switch (part) {
    case Part::Mixes: return m_mixProportions;
    case Part::Samples: return m_sampleProportions;
    case Part::Fluids: break;
    }
    return m_fluidProportions;
}

const CItemArray& CMix::ItemsOf(Part part) const
{
    switch (part) {
    case Part::Mixes: return m_mixes;
    case Part::Samples: return m_samples;
    case Part::Fluids: break;
    }
    return m_fluids;
}

// Subtracts each group's size until the index falls inside one. With 2 mixes, 3 samples and 1
// fluid, i = 4 becomes 2 after the mixes and is sample 2; i = 6 runs through all three groups and
// gives false. On false, part and j are left unset, so callers must not use them. The sizes come
// from the proportions, which is one reason the arrays must stay aligned with the item lists.
bool CMix::Locate(int i, Part& part, int& j) const
{
    if (i < 0)
        return false;
    for (Part candidate : { Part::Mixes, Part::Samples, Part::Fluids }) {
        const int count = static_cast<int>(ProportionsOf(candidate).size());
        if (i < count) {
            part = candidate;
            j = i;
            return true;
        }
        i -= count;
    }
    return false;
}

// The item must already be in its list: this adds the matching entry to each parallel array. A
// proportion that is not finite is stored as 0.0, not refused, because skipping it would break the
// alignment.
void CMix::AppendValues(Part part, double proportion, COLORREF colour, bool bIsDry)
{
    Constituents values = PartOf(part);
    values.proportions.push_back(std::isfinite(proportion) ? proportion : 0.0);
    values.colours.push_back(colour);
    if (values.isDry)
        values.isDry->push_back(bIsDry ? 1 : 0);
    values.locks.push_back(1);
}

bool CMix::AppendConstituent(Part part, int32_t id, double proportion, COLORREF colour,
                             bool bIsDry)
{
    // Indexed by the numeric value of Part, so the order must match the enumeration.
    static constexpr uint8_t kinds[] = { KindMix, KindSample, KindFluid };
    CItemArray& items = PartOf(part).items;
    if (items.FindById(id) != -1)
        return false;
    // The list may decline the item without saying so; comparing the counts catches that before
    // any values are appended.
    const int before = items.GetSize();
    items.Add(m_nDataSource, kinds[static_cast<int>(part)], id);
    if (items.GetSize() == before)
        return false;
    AppendValues(part, proportion, colour, bIsDry);
    return true;
}

// Marks nothing modified: that is left to the caller.
void CMix::EmptyContents()
{
    for (Part part : { Part::Mixes, Part::Samples, Part::Fluids }) {
        Constituents values = PartOf(part);
        values.items.RemoveAll();
        values.proportions.clear();
        values.colours.clear();
        if (values.isDry)
            values.isDry->clear();
        values.locks.clear();
    }
    m_sieves.RemoveAll();
    m_specs.RemoveAll();
    m_bFluidsValid = false;
}

// Sizes the lock arrays to the proportions and discards any earlier lock state.
void CMix::LockAll()
{
    m_mixLocks.assign(m_mixProportions.size(), 1);
    m_sampleLocks.assign(m_sampleProportions.size(), 1);
    m_fluidLocks.assign(m_fluidProportions.size(), 1);
}

// --- reading -------------------------------------------------------------------

int CMix::GetConstituentCount() const
{
    return static_cast<int>(m_mixProportions.size() + m_sampleProportions.size()
                            + m_fluidProportions.size());
}

CItem* CMix::GetConstituent(int i) const
{
    Part part;
    int j;
    return Locate(i, part, j) ? ItemsOf(part).GetAt(j) : nullptr;
}

double CMix::GetProportion(int i) const
{
    Part part;
    int j;
    return Locate(i, part, j) ? ProportionsOf(part)[j] : 0.0;
}

bool CMix::GetIsDry(int i) const
{
    Part part;
    int j;
    if (!Locate(i, part, j) || part == Part::Fluids)
        return false;
    return (part == Part::Mixes ? m_mixIsDry[j] : m_sampleIsDry[j]) != 0;
}

// Not const, because reading a colour that is none chooses one and stores it.
COLORREF CMix::GetColour(int i)
{
    Part part;
    int j;
    return Locate(i, part, j) ? ValidateColour(part, j) : 0;
}

bool CMix::GetLock(int i) const
{
    Part part;
    int j;
    if (!Locate(i, part, j))
        return false;
    switch (part) {
    case Part::Mixes: return m_mixLocks[j] != 0;
    case Part::Samples: return m_sampleLocks[j] != 0;
    case Part::Fluids: break;
    }
    return m_fluidLocks[j] != 0;
}

// Mixes and samples come before fluids in the constituent index, so below this count a graded
// index and a constituent index are the same number. The graded readers rely on that to pass i
// straight on; a negative i is turned away by Locate.
int CMix::GetGradedConstituentCount() const
{
    return static_cast<int>(m_mixProportions.size() + m_sampleProportions.size());
}

CItem* CMix::GetGradedConstituent(int i) const
{
    return i < GetGradedConstituentCount() ? GetConstituent(i) : nullptr;
}

COLORREF CMix::GetGradedConstituentColour(int i)
{
    return i < GetGradedConstituentCount() ? GetColour(i) : 0;
}

// Contained mixes are searched before samples, so when one of each shares the id, the index of the
// mix is returned.
int CMix::IndexOfGradedConstituent(int32_t id) const
{
    for (int i = 0; i < GetGradedConstituentCount(); ++i)
        if (GetConstituent(i)->GetId() == id)
            return i;
    return -1;
}

int CMix::IndexOfConstituent(int32_t id) const
{
    for (int i = 0; i < GetConstituentCount(); ++i)
        if (GetConstituent(i)->GetId() == id)
            return i;
    return -1;
}

COLORREF CMix::ValidateColour(Part part, int j)
{
    // A reference into the stored array, so the chosen colour is kept and the next read returns
    // the same one.
    COLORREF& colour = PartOf(part).colours[j];
    if (!HasColour(colour))
        colour = m_colours.NextColour(ColoursInUse());
    return colour;
}

// A copy over all three groups, so that a new colour is told apart from those of every kind of
// constituent. Entries that are still none are included.
std::vector<COLORREF> CMix::ColoursInUse() const
{
    std::vector<COLORREF> colours(m_mixColours);
    colours.insert(colours.end(), m_sampleColours.begin(), m_sampleColours.end());
    colours.insert(colours.end(), m_fluidColours.begin(), m_fluidColours.end());
    return colours;
}

COLORREF CMix::ValidateMixColour(int j)
{
    return ValidateColour(Part::Mixes, j);
}

COLORREF CMix::ValidateSampleColour(int j)
{
    return ValidateColour(Part::Samples, j);
}

COLORREF CMix::ValidateFluidColour(int j)
{
    return ValidateColour(Part::Fluids, j);
}

bool CMix::IsEmpty()
{
    LoadDetailsIfDue();
    return GetConstituentCount() == 0;
}

// --- adding --------------------------------------------------------------------

void CMix::AddMix(int32_t mixId, double proportion, COLORREF colour, bool bIsDry)
{
    AddContainedMix(mixId, proportion, colour, bIsDry);
}

// Every check comes before the first change, so a refusal leaves the lists, the flags and the
// collected fluids as they were.
CMix::AddResult CMix::AddContainedMix(int32_t mixId, double proportion, COLORREF colour,
                                      bool bIsDry)
{
    if (mixId == GetId() || m_mixes.FindById(mixId) != -1 || m_nDataSource == 0)
        return AddResult::Refused;
    // The mix is read once here and kept as read: a contained mix that
    // reloaded itself later could bring mixes of its own, nesting deeper.
    std::unique_ptr<CItem> read = CItemFactory::Create(KindMix, m_nDataSource, mixId, false);
    auto* candidate = dynamic_cast<CMix*>(read.get());
    if (!candidate)
        return AddResult::Refused;
    // The candidate's own flag separates a database error from a mix that is not there, which the
    // plain false of LoadDetails cannot do.
    if (!candidate->LoadDetails())
        return candidate->m_bReadError ? AddResult::ReadError : AddResult::Refused;
    // Refusing a mix that holds mixes keeps the nesting one level deep; one without constituents
    // would contribute nothing.
    if (!candidate->m_mixes.IsEmpty() || candidate->GetConstituentCount() == 0)
        return AddResult::Refused;
    const int before = m_mixes.GetSize();
    // The candidate is still owned by read and is destroyed on return, so the list is given a
    // copy.
    m_mixes.AddCopy(candidate);
    if (m_mixes.GetSize() == before)
        return AddResult::Refused;
    AppendValues(Part::Mixes, proportion, colour, bIsDry);
    SetDetailsModified(true);
    m_bFluidsValid = false;
    return AddResult::Added;
}

void CMix::AddSample(int32_t sampleId, double proportion, COLORREF colour, bool bIsDry)
{
    if (!AppendConstituent(Part::Samples, sampleId, proportion, colour, bIsDry))
        return;
    SetDetailsModified(true);
    // A sample can bring fluids of its own, so the collected ones no longer hold.
    m_bFluidsValid = false;
}

void CMix::AddFluid(int32_t fluidId, double proportion, COLORREF colour)
{
    if (!AppendConstituent(Part::Fluids, fluidId, proportion, colour, false))
        return;
    SetDetailsModified(true);
    m_bFluidsValid = false;
}

// Links are not constituents, so adding one leaves the collected fluids valid.
void CMix::AddSieve(int32_t sieveId)
{
    if (m_sieves.FindById(sieveId) != -1)
        return;
    const int before = m_sieves.GetSize();
    m_sieves.Add(m_nDataSource, KindSieve, sieveId);
    if (m_sieves.GetSize() > before)
        SetDetailsModified(true);
}

bool CMix::AddSpec(int32_t specId)
{
    if (m_specs.FindById(specId) != -1)
        return false;
    const int before = m_specs.GetSize();
    m_specs.Add(m_nDataSource, KindSpec, specId);
    if (m_specs.GetSize() == before)
        return false;
    SetDetailsModified(true);
    return true;
}

// --- removing ------------------------------------------------------------------

bool CMix::RemovePartAt(Part part, int j)
{
    Constituents values = PartOf(part);
    values.items.RemoveAt(j);
    EraseAt(values.proportions, j);
    EraseAt(values.colours, j);
    if (values.isDry)
        EraseAt(*values.isDry, j);
    EraseAt(values.locks, j);
    SetDetailsModified(true);
    m_bFluidsValid = false;
    return true;
}

bool CMix::RemovePartById(Part part, int32_t id)
{
    // The id is looked up first because RemovePartAt cannot take the -1 of a missing one.
    const int j = PartOf(part).items.FindById(id);
    return j != -1 && RemovePartAt(part, j);
}

void CMix::RemoveConstituentAt(int i)
{
    Part part;
    int j;
    if (Locate(i, part, j))
        RemovePartAt(part, j);
}

bool CMix::ReloadConstituent(int i)
{
    // Beyond the constituents GetConstituent returns null, which must not be called through.
    if (i < 0 || i >= GetConstituentCount())
        return false;
    const bool loaded = GetConstituent(i)->LoadDetails();
    // The fluids it brings may have changed with it.
    m_bFluidsValid = false;
    return loaded;
}

bool CMix::RemoveMixAt(int j)
{
    return RemovePartAt(Part::Mixes, j);
}

bool CMix::RemoveSampleAt(int j)
{
    return RemovePartAt(Part::Samples, j);
}

bool CMix::RemoveFluidAt(int j)
{
    return RemovePartAt(Part::Fluids, j);
}

bool CMix::RemoveMix(int32_t id)
{
    return RemovePartById(Part::Mixes, id);
}

bool CMix::RemoveSample(int32_t id)
{
    return RemovePartById(Part::Samples, id);
}

bool CMix::RemoveFluid(int32_t id)
{
    return RemovePartById(Part::Fluids, id);
}

// Only removes; the callers mark the mix. RemoveSieve and RemoveSpec pass the result of FindById
// unchecked, and the range test here turns its -1 into false.
bool CMix::RemoveLinkAt(CItemArray& links, int k)
{
    if (k < 0 || k >= links.GetSize())
        return false;
    links.RemoveAt(k);
    return true;
}

bool CMix::RemoveSieve(int32_t sieveId)
{
    return RemoveSieveAt(m_sieves.FindById(sieveId));
}

bool CMix::RemoveSpec(int32_t specId)
{
    return RemoveSpecAt(m_specs.FindById(specId));
}

bool CMix::RemoveSieveAt(int k)
{
    if (!RemoveLinkAt(m_sieves, k))
        return false;
    SetDetailsModified(true);
    return true;
}

bool CMix::RemoveSpecAt(int k)
{
    if (!RemoveLinkAt(m_specs, k))
        return false;
    SetDetailsModified(true);
    return true;
}

// --- changing values -----------------------------------------------------------

void CMix::SetPartProportion(Part part, int j, double p)
{
    if (!std::isfinite(p))
        return;
    double& held = PartOf(part).proportions[j];
    if (IsChange(held, p))
        SetDetailsModified(true);
    held = p;
}

void CMix::SetProportion(int i, double p)
{
    Part part;
    int j;
    if (Locate(i, part, j))
        SetPartProportion(part, j, p);
}

void CMix::SetMixProportion(int j, double p)
{
    SetPartProportion(Part::Mixes, j, p);
}

void CMix::SetSampleProportion(int j, double p)
{
    SetPartProportion(Part::Samples, j, p);
}

void CMix::SetFluidProportion(int j, double p)
{
    SetPartProportion(Part::Fluids, j, p);
}

void CMix::SetIsDry(int i, bool bIsDry)
{
    Part part;
    int j;
    // Fluids must be turned away before the next step, because their isDry pointer is null.
    if (!Locate(i, part, j) || part == Part::Fluids)
        return;
    int32_t& held = (*PartOf(part).isDry)[j];
    // Compared as truth values, so a stored flag other than 0 or 1 counts as set and is left as it
    // is.
    if ((held != 0) == bIsDry)
        return;
    held = bIsDry ? 1 : 0;
    // Excluding or readmitting a constituent's fluids changes which fluids the mix contains.
    m_bFluidsValid = false;
    SetDetailsModified(true);
}

// Colour values are not checked here. One that is none is accepted and marks the mix, and the next
// read replaces it.
void CMix::SetColour(int i, COLORREF colour)
{
    Part part;
    int j;
    if (!Locate(i, part, j))
        return;
    COLORREF& held = PartOf(part).colours[j];
    if (held == colour)
        return;
    held = colour;
    SetDetailsModified(true);
}

void CMix::SetLock(int i, bool bLock)
{
    Part part;
    int j;
    if (Locate(i, part, j))
        PartOf(part).locks[j] = bLock ? 1 : 0;
}

// Differs from SetPartProportion in leaving the modified mark alone. A pass may store many interim
// values, and only the final result should decide whether the mix has changed.
void CMix::QuietProportions::SetProportion(int i, double p)
{
    Part part;
    int j;
    if (std::isfinite(p) && m_mix.Locate(i, part, j))
        m_mix.PartOf(part).proportions[j] = p;
}

// A snapshot in constituent index order, the order in which MarkIfMoved compares.
std::vector<double> CMix::AllProportions() const
{
    std::vector<double> all;
    all.reserve(GetConstituentCount());
    for (int i = 0; i < GetConstituentCount(); ++i)
        all.push_back(GetProportion(i));
    return all;
}

// Compares position by position, so no constituent may be added, removed or moved since the
// snapshot. One moved proportion is enough, and the search ends there.
void CMix::MarkIfMoved(const std::vector<double>& before)
{
    for (int i = 0; i < GetConstituentCount() && i < static_cast<int>(before.size()); ++i) {
        if (IsChange(before[i], GetProportion(i))) {
            SetDetailsModified(true);
            return;
        }
    }
}

void CMix::NormaliseProportions()
{
    // The snapshot must be taken before the rescaling, which overwrites the proportions in place.
    // Proportions of 0.25 and 0.75 already sum to 1, so the comparison afterwards finds no move
    // and the mix stays unmarked.
    const std::vector<double> before = AllProportions();
    QuietProportions proportions(*this);
    CProportions::Normalise(proportions);
    MarkIfMoved(before);
}

// Follows the same three steps as NormaliseProportions. Four constituents already at 0.25 each
// stay at 1/4, and nothing is marked.
void CMix::EqualiseProportions()
{
    const std::vector<double> before = AllProportions();
    QuietProportions proportions(*this);
    CProportions::Equalise(proportions);
    MarkIfMoved(before);
}
