#include "model/CSieveArray.h"

const CArchiveClass CSieveArray::s_class("CSieveArray", 1,
                                         [] { return std::unique_ptr<CArchiveObject>(new CSieveArray); });
