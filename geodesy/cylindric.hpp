// Transverse Mercator ("TM").
#pragma once

#include "geodesy/records.hpp"

namespace plinmark {

void Cylindric_Constants(const EllParams& ell, const ZParams& row, CylindricConsts& c,
                         SeriesCoefs& U_Coefs, SeriesCoefs& V_Coefs);
void Cylindric_Direct(const EllParams& ell, Coords& pt, const CylindricConsts& c,
                      const SeriesCoefs& U_Coefs);
void Cylindric_Inverse(const EllParams& ell, Coords& pt, const CylindricConsts& c,
                       const SeriesCoefs& V_Coefs);

} // namespace plinmark
