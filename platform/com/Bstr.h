#pragma once

#include <QString>
#include <cstdint>

// A length-prefixed UTF-16 string passed across interfaces; the receiver of
// an out-value frees it with SysFreeString. Allocation is malloc/free, so a
// string allocated in the server library may be freed by its host.
using OLECHAR = char16_t;
using BSTR = OLECHAR*;

BSTR SysAllocString(const OLECHAR* text);
BSTR SysAllocStringLen(const OLECHAR* text, uint32_t length);
void SysFreeString(BSTR text);
// Number of characters; 0 for a null string.
uint32_t SysStringLen(BSTR text);

BSTR SysAllocQString(const QString& text);
// A null BSTR reads as the empty string.
QString QStringFromBstr(BSTR text);
