#pragma once

#include "platform/com/Variant.h"

#include <QString>

// A VARIANT that owns its value: copies deeply and frees its BSTR when it
// goes. Each constructor picks the type the system's interfaces name:
// short VT_I2, int32_t VT_I4 (or VT_INT / VT_UI4 when asked), uint32_t
// VT_UI4, double VT_R8, text VT_BSTR.
class CComVariant : public VARIANT
{
public:
    CComVariant() { VariantInit(this); }
    CComVariant(int16_t value);
    CComVariant(int32_t value, VARTYPE type = VT_I4);
    CComVariant(uint32_t value);
    CComVariant(double value);
    CComVariant(const QString& text);
    CComVariant(const VARIANT& other);
    CComVariant(const CComVariant& other);
    CComVariant(CComVariant&& other) noexcept;
    CComVariant& operator=(const CComVariant& other);
    CComVariant& operator=(CComVariant&& other) noexcept;
    ~CComVariant() { VariantClear(this); }

    HRESULT Clear() { return VariantClear(this); }
    // Converts in place; unchanged on failure.
    HRESULT ChangeType(VARTYPE type) { return VariantChangeType(this, this, type); }

    // Hands the value over (to an out-parameter) and becomes VT_EMPTY.
    void Detach(VARIANT* dest);

    // The value as a text (a null or non-text value reads as "").
    QString ToQString() const;
};
