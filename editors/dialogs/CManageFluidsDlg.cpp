/*
 * Translates between the rows of the base chooser and the fluids of a sample, a mix or a
 * specification, told apart by dynamic_cast. ReadRows turns the item's fluids into rows, NewRow
 * gives the figures for a single id, and WriteRows replaces the item's fluids with the rows. One
 * Row field carries different things: value is a mass, a proportion or a maximum, while min and
 * basis are used for a specification only. An item of another kind, for which Serves returns
 * false, yields no rows and is not written.
 */
#include "editors/dialogs/CManageFluidsDlg.h"

#include "model/CMix.h"
#include "model/CSample.h"
#include "model/CSpec.h"

CManageFluidsDlg::CManageFluidsDlg(QWidget* parent)
    : CChooseItemsDlg(KindFluid, { 194, tr("Choose Fluids"), tr("&Available Fluids:"), tr("&Selected Fluids:"), true, true }, parent)
{
}

bool CManageFluidsDlg::Serves(CItem& item) const
{
    return dynamic_cast<CSample*>(&item) || dynamic_cast<CMix*>(&item) || dynamic_cast<CSpec*>(&item);
}

std::vector<CChooseItemsDlg::Row> CManageFluidsDlg::ReadRows(CItem& item) const
{
    std::vector<Row> rows;
    if (auto* sample = dynamic_cast<CSample*>(&item)) {
        for (int i = 0; i < sample->GetFluidCount(); ++i)
            rows.push_back({ sample->GetFluid(i)->GetId(), sample->GetFluid(i)->GetName(), sample->GetFluidMass(i),
                             0.0, sample->GetFluidColour(i), 0, false });
    } else if (auto* mix = dynamic_cast<CMix*>(&item)) {
        for (int i = 0; i < mix->GetFluidList()->GetSize(); ++i)
            rows.push_back({ mix->GetFluid(i)->GetId(), mix->GetFluid(i)->GetName(), mix->GetFluidProportion(i), 0.0,
                             mix->ValidateFluidColour(i), 0, false });
    } else if (auto* spec = dynamic_cast<CSpec*>(&item)) {
        // The maximum goes into value and the minimum into min, so the maximum comes first, here
        // as in WriteRows.
        for (int i = 0; i < spec->GetFluidCount(); ++i)
            rows.push_back({ spec->GetFluid(i)->GetId(), spec->GetFluid(i)->GetName(), spec->GetFluidMax(i),
                             spec->GetFluidMin(i), 0, spec->GetFluidSpecType(i), false });
    }
    return rows;
}

// An id the item still holds gets the item's own figures; one it does not hold has the index -1
// and gets defaults. The row's id and name are not filled in here.
CChooseItemsDlg::Row CManageFluidsDlg::NewRow(CItem& item, int32_t id) const
{
    Row row;
    if (auto* sample = dynamic_cast<CSample*>(&item)) {
        const int i = sample->GetFluids().FindById(id);
        row.value = i < 0 ? 0.0 : sample->GetFluidMass(i);
        row.colour = i < 0 ? kNoColour : sample->GetFluidColour(i);
    } else if (auto* mix = dynamic_cast<CMix*>(&item)) {
        const int i = mix->GetFluidList()->FindById(id);
        row.value = i < 0 ? 0.0 : mix->GetFluidProportion(i);
        row.colour = i < 0 ? kNoColour : mix->ValidateFluidColour(i);
    } else if (auto* spec = dynamic_cast<CSpec*>(&item)) {
        const int i = spec->GetFluids().FindById(id);
        // A fluid new to the specification starts with the limits 0.0 to 1.0, on the
        // PercentOfSolids basis.
        row.value = i < 0 ? 1.0 : spec->GetFluidMax(i);
        row.min = i < 0 ? 0.0 : spec->GetFluidMin(i);
        row.basis = i < 0 ? CSpec::PercentOfSolids : spec->GetFluidSpecType(i);
    }
    return row;
}

void CManageFluidsDlg::WriteRows(CItem& item, const std::vector<Row>& rows) const
{
    if (auto* sample = dynamic_cast<CSample*>(&item)) {
        // The first fluid is removed until none is left, which avoids indexes that shift. The rows
        // hold the figures by now, and adding them in turn gives the item their order.
        while (sample->GetFluidCount() > 0)
            sample->RemoveFluidAt(0);
        for (const Row& row : rows)
            sample->AddFluid(row.id, row.value, row.colour);
    } else if (auto* mix = dynamic_cast<CMix*>(&item)) {
        while (mix->GetFluidList()->GetSize() > 0)
            mix->RemoveFluidAt(0);
        for (const Row& row : rows)
            mix->AddFluid(row.id, row.value, row.colour);
        // Done once, after the last fluid is in: a proportion can only be normalised against the
        // complete list.
        mix->NormaliseProportions();
    } else if (auto* spec = dynamic_cast<CSpec*>(&item)) {
        while (spec->GetFluidCount() > 0)
            spec->RemoveFluidAt(0);
        for (const Row& row : rows)
            spec->AddFluid(row.id, row.value, row.min, CSpec::OtherSpecType(row.basis));
    }
}
