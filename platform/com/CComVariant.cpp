/*
 * Manages the ownership of a VARIANT's value, above all of its BSTR. Copies go through VariantCopy
 * and own their text, while moves pass the bits along and leave one owner.
 */
#include "platform/com/CComVariant.h"

#include <utility>

CComVariant::CComVariant(int16_t value)
{
    vt = VT_I2;
    iVal = value;
}

CComVariant::CComVariant(int32_t value, VARTYPE type)
{
    // Set up as VT_I4 first, because ChangeType converts the value already held; if that fails,
    // the VT_I4 stays.
    VariantInit(this);
    lVal = value;
    vt = VT_I4;
    if (type != VT_I4)
        ChangeType(type);
}

CComVariant::CComVariant(uint32_t value)
{
    vt = VT_UI4;
    ulVal = value;
}

CComVariant::CComVariant(double value)
{
    vt = VT_R8;
    dblVal = value;
}

CComVariant::CComVariant(const QString& text)
{
    vt = VT_BSTR;
    bstrVal = SysAllocQString(text);
}

CComVariant::CComVariant(const VARIANT& other)
{
    VariantInit(this);
    VariantCopy(this, &other);
}

CComVariant::CComVariant(const CComVariant& other) : CComVariant(static_cast<const VARIANT&>(other))
{
}

CComVariant::CComVariant(CComVariant&& other) noexcept : VARIANT(other)
{
    // The base copy shares the BSTR pointer, so the source must be emptied or both destructors
    // would free it.
    VariantInit(&other);
}

CComVariant& CComVariant::operator=(const CComVariant& other)
{
    VariantCopy(this, &other);
    return *this;
}

CComVariant& CComVariant::operator=(CComVariant&& other) noexcept
{
    std::swap(static_cast<VARIANT&>(*this), static_cast<VARIANT&>(other));
    return *this;
}

void CComVariant::Detach(VARIANT* dest)
{
    // Frees the old value of dest, which must therefore be an initialised VARIANT.
    VariantClear(dest);
    *dest = *this;
    VariantInit(this);
}

QString CComVariant::ToQString() const
{
    return vt == VT_BSTR ? QStringFromBstr(bstrVal) : QString();
}
