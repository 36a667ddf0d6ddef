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
// the To zone; chooses the direction. A refusal or a failed lookup shows its outcome
// (ConvertOutcome::Kind::Refused, with the message box's text) and gives nullopt.
std::optional<ConvertRequest> prepareConvertRequest(const WindowChoices& choices,
                                                    const ParamTable& Param, ConversionView& view);

// Runs one press of Convert, which shows its outcome through view: refused (by the request,
// or by a batch whose file is not chosen or whose output file is the input file) or
// converted. Errors of a batch escape as exceptions for the caller's default handling of
// uncaught errors: IOException for a file that cannot be opened, read, created or written,
// Stopped for a batch stopped by a signal.
void btnConvert_Action(const WindowChoices& choices, const ParamTable& Param, ConversionView& view);

} // namespace plinmark
