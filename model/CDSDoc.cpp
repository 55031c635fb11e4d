/*
 * Carries a data source's whole content between the database, memory and a byte array. For a
 * backup the lists are filled first, then the items' details, and only then are the bytes made;
 * for a restore the bytes are read first and the arrays then written to the source. One Serialize
 * serves both directions, so reading and writing share a single order of arrays. The database
 * steps report failure by returning false, while reading bytes throws CArchiveException.
 */
#include "model/CDSDoc.h"

#include "db/CDataSources.h"
#include "model/CItemLists.h"
#include "model/CRestoreRows.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "platform/CPrompter.h"
#include "res/StringTable.h"

#include <functional>
#include <utility>

namespace {

constexpr unsigned kItemNotRead = 61310;
constexpr unsigned kSummary = 61311;

} // namespace

// The reads return their lists and no success flag, so a rise in the count of reported errors is
// the sign of failure. After false the members hold whatever was read up to then.
bool CDSDoc::LoadFromDatasource(uint8_t ds)
{
    m_nDataSource = ds;
    CDataSources& sources = *GetDataSources();
    // Wrapped in lambdas so that nothing runs while the table is built; the loop can then check
    // for errors between one read and the next.
    const std::function<void()> lists[] = {
        [&] { m_fieldTypes = CItemLists::GetFieldTypes(ds, false); },
        [&] { m_sampleReqdFields = CItemLists::GetRequiredFields(ds, KindSample, false); },
        [&] { m_specReqdFields = CItemLists::GetRequiredFields(ds, KindSpec, false); },
        [&] { m_mixReqdFields = CItemLists::GetRequiredFields(ds, KindMix, false); },
        [&] { m_sieveGroups = sources.GetSieveGroups(ds); },
        [&] { m_fluidGroups = sources.GetFluidGroups(ds); },
        [&] { m_specGroups = sources.GetSpecGroups(ds); },
        [&] { m_sampleGroups = sources.GetSampleGroups(ds); },
        [&] { m_mixGroups = sources.GetMixGroups(ds); },
        [&] { m_sieves = CItemLists::GetUnloaded(ds, KindSieve, 255); },
        [&] { m_fluids = CItemLists::GetUnloaded(ds, KindFluid, 255); },
        [&] { m_specs = CItemLists::GetUnloaded(ds, KindSpec, 255); },
        [&] { m_samples = CItemLists::GetUnloaded(ds, KindSample, 255); },
        [&] { m_mixes = CItemLists::GetUnloaded(ds, KindMix, 255); },
    };
    // The lists report their own errors and hand back what they read
    // before one: a backup of such a partial content would lose the rest.
    const quint64 errorsBefore = GetReportedDBErrorCount();
    for (const auto& list : lists) {
        list();
        // Compared with the count from before the loop, so earlier errors do not matter: with 3
        // already reported, a read that makes it 4 ends the load.
        if (GetReportedDBErrorCount() != errorsBefore)
            return false;
    }
    return true;
}

// Needs the lists from LoadFromDatasource. The first pass only adds up the total for the progress
// display, the second loads.
bool CDSDoc::LoadAllItems()
{
    const CItemArray* lists[] = { &m_sieves, &m_fluids, &m_specs, &m_samples, &m_mixes };
    int total = 0, done = 0;
    for (const CItemArray* list : lists)
        total += list->GetSize();
    for (const CItemArray* list : lists) {
        for (int i = 0; i < list->GetSize(); ++i) {
            CItem* item = list->GetAt(i);
            // An item that has its details already is not read again but still counts below, so
            // done ends equal to total.
            if (item->NeedsDetailsLoad() && !item->LoadDetails()) {
                CPrompter::Get().SetProgress(0, 0);
                CPrompter::Get().MessageBox(
                    CStringTable::Format(kItemNotRead,
                                         { CDataSources::GetKindNoun(item->GetKind()),
                                           QString::number(item->GetId()) }),
                    CPrompter::OK, CPrompter::Error);
                return false;
            }
            CPrompter::Get().SetProgress(++done, total);
        }
    }
    CPrompter::Get().SetProgress(0, 0);
    return true;
}

bool CDSDoc::SaveToDatasource(uint8_t ds)
{
    const int total = m_sieves.GetSize() + m_fluids.GetSize() + m_specs.GetSize()
                      + m_samples.GetSize() + m_mixes.GetSize();
    int done = 0;
    // Hands back SetProgress's answer, which is how a stop by the user reaches the writing of
    // items. done runs on across the five arrays instead of starting again with each kind.
    const auto stored = [&] { return CPrompter::Get().SetProgress(++done, total); };
    // The schema is new: its tables hold only the reference rows it was made
    // with, so most rows go in many at a time. Each kind is written whole
    // before the next, whose rows refer to it.
    CRestoreRows rows(ds);
    const auto restore = [&](CItemArray& items) {
        return items.RestoreAllToDataSource(ds, stored) && rows.Flush();
    };
    // The && chain fixes the order and skips everything after the first false. Field types precede
    // the required fields, which name them by id. Nothing is undone here; that is left to the
    // caller's transaction.
    const bool saved = m_fieldTypes.SaveFieldTypes(ds)
                       && m_sampleReqdFields.AddRequiredFields(ds, KindSample)
                       && m_specReqdFields.AddRequiredFields(ds, KindSpec)
                       && m_mixReqdFields.AddRequiredFields(ds, KindMix) && m_sieveGroups.InsertAll(ds)
                       && m_fluidGroups.InsertAll(ds) && m_specGroups.InsertAll(ds)
                       && m_sampleGroups.InsertAll(ds) && m_mixGroups.InsertAll(ds)
                       && restore(m_sieves) && restore(m_fluids) && restore(m_specs)
                       && restore(m_samples) && restore(m_mixes);
    CPrompter::Get().SetProgress(0, 0);
    return saved;
}

// The order of these calls is the file format. No array is labelled here, so moving or adding one
// makes existing backups unreadable.
void CDSDoc::Serialize(CArchive& ar)
{
    m_fieldTypes.Serialize(ar);
    m_sampleReqdFields.Serialize(ar);
    m_specReqdFields.Serialize(ar);
    m_mixReqdFields.Serialize(ar);
    m_sieveGroups.Serialize(ar);
    m_fluidGroups.Serialize(ar);
    m_specGroups.Serialize(ar);
    m_sampleGroups.Serialize(ar);
    m_mixGroups.Serialize(ar);
    // Each array takes only its own kind: a sieve in the mixes' place is a
    // damaged file, not one mix.
    const std::pair<CItemArray*, uint8_t> items[] = {
        { &m_sieves, KindSieve }, { &m_fluids, KindFluid }, { &m_specs, KindSpec },
        { &m_samples, KindSample }, { &m_mixes, KindMix },
    };
    for (const auto& [list, kind] : items) {
        if (ar.IsStoring())
            list->Serialize(ar);
        else
            list->ReadOfKind(ar, kind);
    }
}

void CDSDoc::ReadBytes(const QByteArray& bytes)
{
    CArchive ar(bytes);
    Serialize(ar);
    // Even one byte after the last mix means that the file is not exactly one backup, although
    // every array was read.
    if (ar.GetBytesLeft() != 0)
        throw CArchiveException(CArchiveException::BadFormat);
}

QByteArray CDSDoc::WriteBytes()
{
    CArchive ar;
    Serialize(ar);
    return ar.GetData();
}

// Uses array sizes only, so it needs no item details. The order of the values belongs to the text
// of kSummary.
QString CDSDoc::GetSummary() const
{
    return CStringTable::Format(
        kSummary, { QString::number(m_samples.GetSize()), QString::number(m_mixes.GetSize()),
                    QString::number(m_specs.GetSize()), QString::number(m_fluids.GetSize()),
                    QString::number(m_sieves.GetSize()), QString::number(m_fieldTypes.GetSize()) });
}
