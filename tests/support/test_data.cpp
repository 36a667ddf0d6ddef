/*
 * Gives the data folder that the build passes in as PLINMARK_TEST_DATA_DIR.
 */
#include "tests/support/test_data.hpp"

namespace plinmark::test {

std::filesystem::path testDataDir() {
    return std::filesystem::path(PLINMARK_TEST_DATA_DIR);
}

} // namespace plinmark::test
