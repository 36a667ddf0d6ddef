// The Convert request: refusals, zone lookups, direction code, then the dispatcher.
#pragma once

#include <optional>
#include <string>

#include "catalogue/zone_catalogue.hpp"
#include "conversion/conversion_view.hpp"
#include "conversion/traffic_director.hpp"
#include "conversion/window_choices.hpp"

namespace plinmark {

// What a request hands to the dispatcher. A Geodetic side's row stays twelve empty texts.
struct ConvertRequest {
    DirectionCode direction = DirectionCode::GridToGrid;
    ZParams ZParamsFr{};
    ZParams ZParamsTo{};
};

// Everything of a press of Convert before the dispatcher: refuses both sides Geodetic, then
// (unless popIO is "Files") typed texts that are not numbers; looks up the From zone, then
// the To zone; chooses the direction. A refusal or a failed lookup shows its message box
// and gives nullopt.
std::optional<ConvertRequest> prepareConvertRequest(const WindowChoices& choices,
                                                    const ParamTable& Param, ConversionView& view);

// Runs one press of Convert. Errors of a batch escape as exceptions for the caller's
// default handling of uncaught errors: UserError for a file not chosen or an output file
// that is the input file, IOException for a file that cannot be opened, read, created or
// written.
void btnConvert_Action(const WindowChoices& choices, const ParamTable& Param, ConversionView& view);

} // namespace plinmark
