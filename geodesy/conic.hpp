// Lambert conformal conic with two standard parallels ("LC").
#pragma once

#include "geodesy/records.hpp"

namespace plinmark {

double Conic_Q(double e, double phi);
double Conic_W(double e, double phi);
void Conic_Constants(const EllParams& ell, const ZParams& row, ConicConsts& c);
void Conic_Direct(const EllParams& ell, Coords& pt, const ConicConsts& c);
void Conic_Inverse(const EllParams& ell, Coords& pt, const ConicConsts& c);

} // namespace plinmark
