// The zone catalogue as the suites use it: loaded once, one row by its keys, the rows of
// one projection family.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/zone_catalogue.hpp"

namespace plinmark::test {

// The catalogue, loaded once for the whole test program.
const ParamTable& catalogue();

// The row of one zone. Fails the calling test, naming the keys, when the catalogue lacks
// it; the row is then twelve empty texts.
ZParams zoneRow(std::string_view system, std::string_view zone);

// Every catalogue zone of one projection code ("LC", "TM" or "WC"), in catalogue order.
// Fails the calling test when there is none.
std::vector<ZParams> zonesOf(std::string_view projection);

// "System Zone" of a row, for traces.
std::string zoneName(const ZParams& row);

} // namespace plinmark::test
