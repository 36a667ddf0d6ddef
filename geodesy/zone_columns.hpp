// The numbers of a zone row's columns, as the constants routines of the three families read
// them: lengths and scales with Val, angles as packed DMS in radians.
#pragma once

#include <cstddef>

#include "geodesy/angles.hpp"
#include "geodesy/records.hpp"
#include "platform/number_parse.hpp"

namespace plinmark {

// A number column (an empty text reads 0).
inline double numberColumn(const ZParams& row, std::size_t column) {
    return Val(row[column]);
}

// A packed DMS column, in radians, with the sign as stored.
inline double angleColumn(const ZParams& row, std::size_t column) {
    return DMStoRad(Val(row[column]));
}

} // namespace plinmark
