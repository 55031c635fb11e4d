/*
 * Lists and replaces the specifications attached to a sample or a mix. A row needs only an id and
 * a name, since no figures belong to the attachment, so NewRow has nothing to look up and
 * WriteRows passes on the id alone.
 */
#include "editors/dialogs/CManageSpecsDlg.h"

#include "model/CMix.h"
#include "model/CSample.h"

CManageSpecsDlg::CManageSpecsDlg(QWidget* parent)
    : CChooseItemsDlg(KindSpec, { 217, tr("Choose Specifications"), tr("&Available Specifications:"), tr("&Selected Specifications:"), false, false }, parent)
{
}

// Unlike the fluid and sieve choosers, this one does not serve a specification.
bool CManageSpecsDlg::Serves(CItem& item) const
{
    return dynamic_cast<CSample*>(&item) || dynamic_cast<CMix*>(&item);
}

std::vector<CChooseItemsDlg::Row> CManageSpecsDlg::ReadRows(CItem& item) const
{
    std::vector<Row> rows;
    if (auto* sample = dynamic_cast<CSample*>(&item)) {
        for (int i = 0; i < sample->GetSpecCount(); ++i)
            rows.push_back({ sample->GetSpec(i)->GetId(), sample->GetSpec(i)->GetName() });
    } else if (auto* mix = dynamic_cast<CMix*>(&item)) {
        for (int i = 0; i < mix->GetSpecList()->GetSize(); ++i)
            rows.push_back({ mix->GetSpec(i)->GetId(), mix->GetSpec(i)->GetName() });
    }
    return rows;
}

CChooseItemsDlg::Row CManageSpecsDlg::NewRow(CItem& /*item*/, int32_t /*id*/) const
{
    return {};
}

void CManageSpecsDlg::WriteRows(CItem& item, const std::vector<Row>& rows) const
{
    if (auto* sample = dynamic_cast<CSample*>(&item)) {
        // The whole list is rebuilt, so the order of the rows becomes the order in the sample,
        // even when the same specifications were kept.
        while (sample->GetSpecCount() > 0)
            sample->RemoveSpecAt(0);
        for (const Row& row : rows)
            sample->AddSpec(row.id);
    } else if (auto* mix = dynamic_cast<CMix*>(&item)) {
        // Index 0 each time: counting upwards while removing would skip entries as the rest move
        // up.
        while (mix->GetSpecList()->GetSize() > 0)
            mix->RemoveSpecAt(0);
        for (const Row& row : rows)
            mix->AddSpec(row.id);
    }
}
