/*
 * Turns the null that the list gives for a bad index into fixed values.
 */
#include "plotctl/CTickList.h"

QString CTickList::GetName(int i) const
{
    const CTickPoint* tick = m_ticks.GetAt(i);
    return tick ? tick->GetName() : QStringLiteral("ERR");
}

double CTickList::GetSize(int i) const
{
    const CTickPoint* tick = m_ticks.GetAt(i);
    return tick ? tick->GetSize() : 0.0;
}
