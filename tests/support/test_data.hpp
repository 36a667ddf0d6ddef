// Where the suites' data files live.
#pragma once

#include <filesystem>

namespace plinmark::test {

// tests/data of the source tree.
std::filesystem::path testDataDir();

} // namespace plinmark::test
