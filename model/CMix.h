#pragma once

#include "model/CItem.h"
#include "model/CItemArray.h"
#include "model/CItemDetailRows.h"
#include "model/IFitTarget.h"
#include "model/IProportionSet.h"
#include "model/CSpecBand.h"

#include <QVarLengthArray>
#include <cstdint>
#include <vector>

class CSample;
class IFitObserver;

// The mix item (kind 2): a blend of constituents, each a contained mix, a
// sample or a fluid with a proportion of the whole mix (1.0 = 100 %), a chart
// colour and a lock that keeps the fit and the proportion sliders away from
// it. A contained mix or a sample may have its fluids excluded ("Exclude
// Fluids": it counts as dry solids only). A mix also links the sieves shown
// in its grading and the specifications it is compared with.
//
// Constituent index i counts the contained mixes first, then the samples,
// then the fluids; the graded index counts the contained mixes and the
// samples only. An index beyond the constituents is the caller's error unless
// a result is given for it. An id occurs at most once in each list.
//
// - Added constituents are items of the mix's data source known by id. A
//   contained mix is the one AddMix read and checked, so it is loaded and
//   holds no mixes itself (nesting is one level deep). A mix read from a file
//   holds complete constituents of no data source.
// - Every constituent added, read from a data source or a file is locked;
//   locks and the fit's stop request live in memory only.
// - A colour that is none (above 0xFFFFFF, -1 included) is replaced where it
//   is read by the next colour of the mix's own colour source that no
//   constituent uses; the replacement is stored and marks nothing modified.
// - Every change of constituents, proportions, flags, colours or links marks
//   the contents modified; SetLock does not. A proportion that is not a
//   finite number is never stored.
//
// The readers by index do not load the mix: callers load it first (IsEmpty,
// IsValid, GetSieves or a computation). Grading, fluid content and cost:
// CMixGrading.cpp; the fit to a specification: CMixFit.cpp; storage in a
// data source: CMixStorage.cpp. File form (class "CMix", schema 1): the item
// part, then the sieves, the fluids with their proportions and colours, the
// specifications, the samples with their proportions, flags and colours, the
// contained mixes with theirs.
//
// GUI thread only.
class CMix : public CItem
{
public:
    static const CArchiveClass s_class;

    static constexpr COLORREF NoColour = 0xFFFFFFFF;
    static bool HasColour(COLORREF colour) { return colour <= 0xFFFFFF; }

    CMix(uint8_t dataSource, int32_t id, bool bNew);
    // A copy in other's state. When other still waits for its contents the
    // copy reads them on first use; otherwise it takes other's samples,
    // contained mixes (with AddMix's refusals), fluids, sieves and
    // specifications as items of the copy's data source known by id, with
    // their proportions, flags and colours (a colour that is none is first
    // chosen in other). A mix of no data source copies its constituents
    // whole. Locks are not copied: every constituent of the copy is locked.
    CMix(const CMix& other);
    ~CMix() override;

    const CArchiveClass& GetArchiveClass() const override { return s_class; }
    // Storing does the contents load when due; loading leaves every
    // constituent locked. A file whose lists hold items of another kind, or
    // whose parallel arrays differ in length, is damaged.
    void Serialize(CArchive& ar) override;

    // --- CItem operations ---------------------------------------------------
    // False when the mix has no constituent (after the due load); otherwise
    // CItem's.
    bool IsValid() override;
    std::unique_ptr<CItem> Clone() const override;
    bool DeleteRemovedFields() override;
    // Share of solids in the mix's total mass (loads when due).
    double GetDryFraction() override;
    // 1.0 - GetDryFraction().
    double GetFluidFraction() override;
    // Unit cost per unit of total mass, fluids included (loads when due).
    double GetCost() override;
    bool SaveField(int index) override;
    bool HasGrading() const override { return true; }
    uint8_t GetKind() const override { return KindMix; }
    bool Save() override;
    bool CopyToDataSource(uint8_t targetDataSource, bool bFailOnMissing, int32_t* pNewId,
                          bool bCopyMissing, bool bReplace) override;
    bool LoadDetails() override;
    // The constituent and link rows of the mixes that ownerFilter selects (a
    // condition with %1 for the mix id column; empty for all), added to rows
    // by mix id. Raises CDBException.
    static void ReadDetailRows(CODBCDatabase& db, const QString& ownerFilter, CRowsById<CMixRows>& rows);
    bool Delete(bool bFailIfUsed) override;
    // The mixes that contain this one, unloaded.
    CItemArray GetUsers() override;
    // Copies of the contained mixes, then the fluids, then the samples.
    CItemArray GetDependencies() override;
    bool LoadHeader() override;
    QString HeaderColumns() const override;
    void TakeHeaderValues(const std::vector<CDBVariant>& values) override;

    // --- reading the constituents (no load) ----------------------------------
    int GetConstituentCount() const;
    CItem* GetConstituent(int i) const;
    double GetProportion(int i) const;
    // "Exclude Fluids" of a contained mix or sample; false for a fluid or
    // beyond the constituents.
    bool GetIsDry(int i) const;
    // 0 beyond the constituents.
    COLORREF GetColour(int i);
    // False beyond the constituents.
    bool GetLock(int i) const;
    int GetGradedConstituentCount() const;
    CItem* GetGradedConstituent(int i) const;
    // 0 beyond the graded constituents.
    COLORREF GetGradedConstituentColour(int i);
    // First graded constituent with that id, -1 when none.
    int IndexOfGradedConstituent(int32_t id) const;
    // First constituent in index order with that id (ids only: a sample and
    // a fluid of one id are not told apart), -1 when none.
    int IndexOfConstituent(int32_t id) const;
    CItem* GetMix(int j) const { return m_mixes.GetAt(j); }
    CItem* GetSample(int j) const { return m_samples.GetAt(j); }
    CItem* GetFluid(int j) const { return m_fluids.GetAt(j); }
    double GetMixProportion(int j) const { return m_mixProportions[j]; }
    double GetSampleProportion(int j) const { return m_sampleProportions[j]; }
    double GetFluidProportion(int j) const { return m_fluidProportions[j]; }
    COLORREF ValidateMixColour(int j);
    COLORREF ValidateSampleColour(int j);
    COLORREF ValidateFluidColour(int j);
    CItem* GetSieve(int k) const { return m_sieves.GetAt(k); }
    CItem* GetSpec(int k) const { return m_specs.GetAt(k); }
    // The mix's own lists, not copies.
    CItemArray* GetMixList() { return &m_mixes; }
    CItemArray* GetSampleList() { return &m_samples; }
    CItemArray* GetFluidList() { return &m_fluids; }
    CItemArray* GetSpecList() { return &m_specs; }
    // True when the mix has no constituent (loads when due).
    bool IsEmpty();

    // --- adding (a refused call changes nothing and says nothing) -------------
    // Refused for the mix itself, a mix already contained, and a mix that
    // cannot be read from this mix's data source, contains mixes itself or
    // has no constituent. A mix of no data source has nothing to read a
    // contained mix from and refuses every one.
    void AddMix(int32_t mixId, double proportion, COLORREF colour, bool bIsDry);
    // Nothing when the mix has a sample of that id.
    void AddSample(int32_t sampleId, double proportion, COLORREF colour, bool bIsDry);
    // Nothing when the mix has a fluid of that id.
    void AddFluid(int32_t fluidId, double proportion, COLORREF colour);
    // Nothing when a linked sieve has that id.
    void AddSieve(int32_t sieveId);
    // False when a linked specification has that id.
    bool AddSpec(int32_t specId);

    // Reads constituent i again from its data source (after it was saved
    // elsewhere) and forgets the fluids collected so far, so the mix counts
    // with what it holds now. False beyond the constituents or when the read
    // failed (the constituent then reads itself at its next use).
    bool ReloadConstituent(int i);

    // --- removing (a removed item is deleted) ---------------------------------
    // Nothing beyond the constituents.
    void RemoveConstituentAt(int i);
    // j must be in range.
    bool RemoveMixAt(int j);
    bool RemoveSampleAt(int j);
    bool RemoveFluidAt(int j);
    // False when no element of that list has the id.
    bool RemoveMix(int32_t id);
    bool RemoveSample(int32_t id);
    bool RemoveFluid(int32_t id);
    bool RemoveSieve(int32_t sieveId);
    bool RemoveSpec(int32_t specId);
    // False when k is not a link's index.
    bool RemoveSieveAt(int k);
    bool RemoveSpecAt(int k);

    // --- changing values (nothing beyond the constituents) --------------------
    // Stores p; a change of 1e-5 or more marks the contents modified. A value
    // that is not a finite number is refused.
    void SetProportion(int i, double p);
    void SetMixProportion(int j, double p);
    void SetSampleProportion(int j, double p);
    void SetFluidProportion(int j, double p);
    // A contained mix or sample only.
    void SetIsDry(int i, bool bIsDry);
    void SetColour(int i, COLORREF colour);
    // Never marks the mix modified.
    void SetLock(int i, bool bLock);
    // Rescales the proportions to sum 1; when they sum to exactly 0 the first
    // constituent gets 1.0. Marks the contents modified when a proportion
    // moved by 1e-5 or more.
    void NormaliseProportions();
    // Every proportion 1/n (marking as NormaliseProportions does).
    void EqualiseProportions();

    // --- grading, fluids and cost (CMixGrading.cpp) ---------------------------
    // Fraction of the mix's solids passing a sieve of size mm: the
    // constituents' fractions passing weighted by their shares of the solids;
    // 1.0 for a mix without solids. Not clamped.
    double ComputePercPassing(double size);
    // ComputePercPassing at each size, the constituents' shares taken once.
    std::vector<double> ComputePercPassingAt(const std::vector<double>& sizes);
    // The same at a sieve given by id.
    double GetFractionPassingBySieveId(int32_t sieveId);
    // A copy of the linked sieves, in link order, their headers read.
    CItemArray GetSieves();
    // Every sample of the mix, through its contained mixes too, has that
    // sieve (true without graded constituents).
    bool AllSamplesHaveSieve(int32_t sieveId);
    // Every fluid present in the mix: its own, and those of its wet
    // constituents. The array belongs to the mix and stays valid until the
    // constituents or their flags change.
    CItemArray* CollectFluids();
    // Share of that fluid in the mix's total mass; 0.0 when the mix holds none.
    double GetFluidContent(int32_t fluidId);
    // Share of that fluid relative to the mix's solids; -1.0 when the mix has
    // no solids to compare with.
    double GetFluidContentDryBasis(int32_t fluidId);
    // Constituent i's own unit cost.
    double GetConstituentUnitCost(int i) const;

    // --- fit to a specification (CMixFit.cpp) ---------------------------------
    // The root mean square of how far the mix lies outside the target band of
    // each row of linked specification nSpec (0.0 for a specification without
    // rows), at the proportions as they stand.
    double SpecDeviation(int nSpec);
    // Fits the proportions to linked specification nSpec: at most
    // nMaxIterations passes (at least one), adjusting the unlocked
    // constituents only when bUnlockedOnly (the locks are honoured then
    // whether or not there is an observer, the editor's pane); with
    // bRealTimeDisplay the observer's views are refreshed after each pass.
    // observer may be nullptr (no progress, no pending input). The
    // proportions of the last pass stay; the contents are marked modified
    // only when a proportion moved by 1e-5 or more. Nothing happens for an
    // index that is not a linked specification, or while a fit is running
    // already.
    void FitToSpec(int nSpec, int nMaxIterations, bool bUnlockedOnly, bool bRealTimeDisplay,
                   IFitObserver* observer);
    // Asks a running fit to stop at the end of its pass (the fit dialog's
    // Stop, Cancel and destruction).
    void CancelFit() { m_bCancelFit = true; }
    // A fit is running: the editor keeps the mix, its constituents and its
    // specifications while it does.
    bool IsFitRunning() const { return m_bFitRunning; }

private:
    enum class Part { Mixes, Samples, Fluids };

    // One kind of constituent: its list and parallel values.
    struct Constituents
    {
        CItemArray& items;
        std::vector<double>& proportions;
        std::vector<COLORREF>& colours;
        std::vector<int32_t>* isDry; // nullptr for fluids
        std::vector<int32_t>& locks;
    };

    // The proportions in constituent index order, stored without marking the
    // mix: the rescaling rules and the fit work on them, and the mix marks
    // itself once they are done (MarkIfMoved).
    class QuietProportions final : public IProportionSet
    {
    public:
        explicit QuietProportions(CMix& mix) : m_mix(mix) {}
        int GetConstituentCount() const override { return m_mix.GetConstituentCount(); }
        double GetProportion(int i) const override { return m_mix.GetProportion(i); }
        void SetProportion(int i, double p) override;
        bool GetLock(int i) const override { return m_mix.GetLock(i); }

    private:
        CMix& m_mix;
    };

    // The deviation from a linked specification, split into what only the
    // mix's own proportions change and what they do not (CMixFit.cpp).
    // Fill reads, per constituent, its share of solids, its fraction passing
    // at each specification sieve and its share of each specification fluid;
    // Evaluate then weighs them with the proportions as they stand (read in
    // place: the constituents must not change between the two), by the
    // very operations, in the very order, of the mix's grading and fluid
    // computations, so the result is theirs to the bit. SpecDeviation is
    // Fill then Evaluate; a fit fills once per pass.
    class DeviationTable
    {
    public:
        void Fill(CMix& mix, int nSpec);
        double Evaluate() const;

    private:
        // A contained mix or a sample: its proportion in the mix (held there,
        // read at each evaluation) and its share of solids (1.0 when it
        // counts as dry; not finite: it brings no solids).
        struct Graded
        {
            const double* proportion;
            double dry;
        };
        // A wet constituent's share of a fluid, per unit of its proportion.
        struct FluidTerm
        {
            const double* proportion;
            double share;
        };
        struct FluidRow
        {
            CSpecBand band;
            bool bSolidsBasis;
            bool bPresent;                 // among the fluids the mix holds
            const double* ownProportion;   // of the mix's own fluid, null when none
            std::vector<FluidTerm> terms;  // samples first, then mixes
        };

        bool m_bHasSpec = false;
        std::vector<Graded> m_graded;
        std::vector<CSpecBand> m_sieveBands;
        // Graded constituent e's fraction passing at row k, at
        // [e * rows + k]: a constituent's column is added to every row at
        // once.
        std::vector<double> m_passing;
        std::vector<FluidRow> m_fluidRows;
    };

    // What the fit aims at: a linked specification (CMixFit.cpp).
    class FitTarget final : public IFitTarget
    {
    public:
        FitTarget(CMix& mix, int nSpec) : m_mix(mix), m_nSpec(nSpec) {}
        void BeginPass() override;
        double Deviation() override;
        // Stop, or the specification has been unlinked meanwhile.
        bool IsStopRequested() override;

    private:
        CMix& m_mix;
        int m_nSpec;
        DeviationTable m_table;
    };

    Constituents PartOf(Part part);
    const std::vector<double>& ProportionsOf(Part part) const;
    const CItemArray& ItemsOf(Part part) const;
    // The part and position of constituent i; false beyond the constituents.
    bool Locate(int i, Part& part, int& j) const;
    // Appends an item of the mix's data source; false when the list refused it.
    bool AppendConstituent(Part part, int32_t id, double proportion, COLORREF colour,
                           bool bIsDry);
    void AppendValues(Part part, double proportion, COLORREF colour, bool bIsDry);
    bool RemovePartAt(Part part, int j);
    bool RemovePartById(Part part, int32_t id);
    void SetPartProportion(Part part, int j, double p);
    // A colour that is none becomes the next one of the table that no
    // constituent uses, so a constituent added to a stored mix is told apart.
    COLORREF ValidateColour(Part part, int j);
    std::vector<COLORREF> ColoursInUse() const;
    static bool RemoveLinkAt(CItemArray& links, int k);
    void EmptyContents();
    // Copies of other's constituents and links as this mix takes them.
    void CopyContents(CMix& other);
    // Every constituent locked, as after reading.
    void LockAll();

    std::vector<double> AllProportions() const;
    // Marks the contents modified when a proportion moved by 1e-5 or more
    // from before.
    void MarkIfMoved(const std::vector<double>& before);

    // Grading helpers (CMixGrading.cpp). A graded constituent (a contained
    // mix or a sample, the other pointer null) with the share of the mix's
    // total mass that it brings as solids.
    struct GradedShare
    {
        CMix* mix;
        CSample* sample;
        double solids;
    };
    using GradedShares = QVarLengthArray<GradedShare, 16>;
    // The graded constituents in index order.
    GradedShares GradedSolids();
    // The mix's share of solids: the sum of the shares' solids.
    static double SolidsOf(const GradedShares& shares);
    // The solids-weighted mean of a value of the graded constituents; 1.0 for
    // a mix without solids (dry being SolidsOf(shares)).
    template <class MixValue, class SampleValue>
    static double Weighted(const GradedShares& shares, double dry, MixValue mixValue, SampleValue sampleValue);
    // Weighted over the mix's GradedSolids.
    template <class MixValue, class SampleValue>
    double WeightedBySolids(MixValue mixValue, SampleValue sampleValue);

    // Storage helpers (CMixStorage.cpp).
    enum class AddResult { Added, Refused, ReadError };
    // AddMix that tells a refusal from a database error while reading the
    // mix to contain.
    AddResult AddContainedMix(int32_t mixId, double proportion, COLORREF colour, bool bIsDry);
    // Reads the stored constituents and links into scratch, a new mix of the
    // same source and id; false after a database error (shown).
    bool ReadContents(CMix& scratch);
    // Takes over scratch's constituents and links, dropping its own.
    void TakeContents(CMix& scratch);
    bool WriteRows();
    // The mix's rows of one kind of constituent, replacing those stored.
    bool SaveConstituentRows(Part part);
    bool SaveLinks(const QString& table, const QString& linkColumn, const CItemArray& links);
    // Copies one dependency into the target unless it is there; its id there
    // goes to *pId. False when the copy is to stop (rolled back by the caller).
    // held: the dependencies the target is known to hold (HeldIn).
    bool CopyDependency(CItem* dependency, uint8_t targetDataSource, bool bFailOnMissing,
                        bool bCopyMissing, bool bReplace, const QSet<QPair<uint8_t, int32_t>>& held, int32_t* pId);

    bool m_bFluidsValid = false;
    CItemArray m_allFluids;
    std::vector<double> m_fluidProportions;
    std::vector<double> m_sampleProportions;
    std::vector<double> m_mixProportions;
    CItemArray m_fluids;
    CItemArray m_specs;
    CItemArray m_sieves;
    CItemArray m_samples;
    CItemArray m_mixes;
    std::vector<COLORREF> m_sampleColours;
    std::vector<COLORREF> m_fluidColours;
    std::vector<COLORREF> m_mixColours;
    std::vector<int32_t> m_sampleIsDry;
    std::vector<int32_t> m_mixIsDry;
    std::vector<int32_t> m_sampleLocks;
    std::vector<int32_t> m_mixLocks;
    std::vector<int32_t> m_fluidLocks;
    bool m_bCancelFit = false;
    bool m_bFitRunning = false;
    // The last header or details load failed on a database error, not on a
    // missing row.
    bool m_bReadError = false;
};
