#pragma once

namespace kivbench {

// Runs the benchmarks the command line asks for; 1 for an unknown option.
int RunBenchmarks(int argc, char** argv);

} // namespace kivbench
