#pragma once

#include <QString>

namespace kivtest {

// The freshly built libtessaplot.so (TESSAPLOT_LIBRARY of the test
// program), made absolute.
QString TessaplotLibraryPath();

} // namespace kivtest
