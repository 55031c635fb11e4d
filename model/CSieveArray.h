#pragma once

#include "model/CItemArray.h"

// An item array of sieves, as some files hold them (class "CSieveArray",
// schema 1, in the item array's form). It adds nothing to the item array;
// the program makes one only when it reads one.
class CSieveArray : public CItemArray
{
public:
    static const CArchiveClass s_class;

    const CArchiveClass& GetArchiveClass() const override { return s_class; }
};
