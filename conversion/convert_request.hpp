// The Convert request: refusals, zone lookups, direction code, then the dispatcher.
#pragma once

#include "catalogue/zone_catalogue.hpp"
#include "conversion/conversion_view.hpp"
#include "conversion/window_choices.hpp"

namespace plinmark {

// Runs one press of Convert. Errors of a batch (a file not chosen, not openable or not
// creatable) escape as exceptions (IOException among them) for the caller's default
// handling of uncaught errors.
void btnConvert_Action(const WindowChoices& choices, const ParamTable& Param,
                       ConversionView& view);

} // namespace plinmark
