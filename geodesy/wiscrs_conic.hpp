// WisCRS one-parallel Lambert series ("WC").
#pragma once

#include "geodesy/records.hpp"

namespace plinmark {

void WisCRS_Conic_Constants(const EllParams& ell, const ZParams& row, WisCRSConsts& c);
// Negates pt.InEast in place (the family works east positive).
void WisCRS_Conic_Direct(const EllParams& ell, Coords& pt, const ZParams& row,
                         const WisCRSConsts& c);
void WisCRS_Conic_Inverse(const EllParams& ell, Coords& pt, const ZParams& row,
                          const WisCRSConsts& c);
double WisCRS_Conic_Scale(double x, double k0, double phi0, const WisCRSConsts& c);

} // namespace plinmark
