/*
 * Makes, copies and serialises a fluid and keeps its unit cost. Two static objects tie the type
 * in: s_class builds a blank object for an archive, s_kind builds one for the item factory. The
 * cost may still be due from the data source, so reading, changing or storing it runs the header
 * load first.
 */
#include "model/COther.h"

#include "model/CItemArray.h"
#include "model/CItemFactory.h"
#include "model/RequireFinite.h"
#include "platform/CArchive.h"

const CArchiveClass COther::s_class("COther", 1,
    [] { return std::unique_ptr<CArchiveObject>(new COther(0, 0, false)); });

namespace {
const CItemFactory::Registration s_kind(KindFluid, &COther::s_class,
    [](uint8_t dataSource, int32_t id, bool bNew) -> std::unique_ptr<CItem> {
        return std::make_unique<COther>(dataSource, id, bNew);
    });
} // namespace

COther::COther(uint8_t dataSource, int32_t id, bool bNew)
    : CHeaderItem(dataSource, id, bNew)
{
}

COther::COther(const COther& other)
    : CHeaderItem(other)
    , m_dCost(other.m_dCost)
{
}

std::unique_ptr<CItem> COther::Clone() const
{
    return std::make_unique<COther>(*this);
}

double COther::GetCost()
{
    LoadHeaderIfDue();
    LoadHeaderValuesIfDue();
    return m_dCost;
}

void COther::SetCost(double cost)
{
    LoadHeaderValuesIfDue();
    // Index 1 is the place of the cost in HeaderColumns, where the name is 0.
    NoteHeaderValueSet(1, CDBVariant::FromDouble(cost));
    if (!IsChange(m_dCost, cost))
        return;
    m_dCost = cost;
    SetModified(true);
}

void COther::Serialize(CArchive& ar)
{
    CItem::Serialize(ar);
    if (ar.IsStoring()) {
        LoadHeaderValuesIfDue();
        ar << m_dCost;
    } else {
        ar >> m_dCost;
        RequireFinite(m_dCost);
    }
}
