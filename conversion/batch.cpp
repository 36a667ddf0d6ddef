#include "conversion/batch.hpp"

#include <cstdint>
#include <filesystem>
#include <string>

#include "conversion/conversion_messages.hpp"
#include "geodesy/angles.hpp"
#include "platform/number_format.hpp"
#include "platform/number_parse.hpp"
#include "platform/text.hpp"
#include "platform/text_stream.hpp"
#include "platform/user_error.hpp"

namespace plinmark {

namespace {

// The pieces 0 to 2 of line split at every comma, as Split gives them; false when the
// line has fewer than three pieces. Views into line: nothing is copied.
bool firstThreeFields(std::string_view line, std::string_view (&fields)[3]) {
    const std::size_t first = line.find(',');
    if (first == std::string_view::npos) {
        return false;
    }
    const std::size_t second = line.find(',', first + 1);
    if (second == std::string_view::npos) {
        return false;
    }
    const std::size_t third = line.find(',', second + 1);
    fields[0] = line.substr(0, first);
    fields[1] = line.substr(first + 1, second - first - 1);
    fields[2] = third == std::string_view::npos ? line.substr(second + 1)
                                                : line.substr(second + 1, third - second - 1);
    return true;
}

bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The masks of the output fields, read once per batch.
struct LineMasks {
    NumberMask northEast{kNorthEastMask};
    NumberMask convergence{kConvergenceMask};
    NumberMask scale{kScaleMask};
    NumberMask latitude{kLatitudeMask};
    NumberMask longitude{kLongitudeMask};
};

void appendField(std::string& line, double value, const NumberMask& mask) {
    line += ", ";
    AppendFormat(line, value, mask);
}

// The output line of a grid result: north and east already in the To unit.
void NELineOut(std::string& line, std::string_view name, const Coords& pt, const LineMasks& masks) {
    line.assign(name);
    appendField(line, pt.OutNorth, masks.northEast);
    appendField(line, pt.OutEast, masks.northEast);
    appendField(line, DDtoDMS(RadToDD(pt.Conv)), masks.convergence);
    appendField(line, pt.Scale, masks.scale);
}

// The output line of a geodetic result.
void LLLineOut(std::string& line, std::string_view name, const Coords& pt, const LineMasks& masks) {
    line.assign(name);
    appendField(line, DDtoDMS(RadToDD(pt.OutNorth)), masks.latitude);
    appendField(line, DDtoDMS(RadToDD(pt.OutEast)), masks.longitude);
}

} // namespace

void refuseOutputThatIsInput(const std::filesystem::path& input,
                             const std::filesystem::path& output) {
    // Equivalent follows links and compares the files themselves: the same file under
    // another path, a symbolic link or a hard link is caught. A file not yet there is none.
    std::error_code ignored;
    if (std::filesystem::equivalent(input, output, ignored)) {
        throw UserError(std::string(ConversionMessage::kOutputIsInput));
    }
}

void convertFile(const PointPipeline& pipeline, const WindowChoices& choices,
                 ConversionView& view) {
    std::int64_t count = 0;
    std::int64_t skipped = 0;

    if (!choices.InFile) {
        throw UserError(std::string(ConversionMessage::kNoInputFile));
    }
    TextInputStream input = TextInputStream::Open(*choices.InFile);
    if (!choices.OutFile) {
        throw UserError(std::string(ConversionMessage::kNoOutputFile));
    }
    refuseOutputThatIsInput(*choices.InFile, *choices.OutFile);
    // The first block is read before the output is emptied: an input that opens but
    // cannot be read leaves the output as it was.
    input.EndOfFile();
    TextOutputStream output = TextOutputStream::Create(*choices.OutFile);

    const bool gridResult = pipeline.direction() != DirectionCode::GridToLatLon;
    const LineMasks masks;

    // One line string and one output string serve every line, so their storage is reused.
    std::string line;
    std::string out;
    std::string_view fields[3];
    Coords pt;
    while (input.ReadLine(line)) {
        if (!firstThreeFields(line, fields)) {
            if (!isBlank(line)) {
                ++skipped;
            }
            continue;
        }
        // LLLineIn or NELineIn: name, then latitude and longitude or north and east. Every
        // line refills both input slots, so no line depends on the one before.
        pt.InNorth = Val(fields[1]);
        pt.InEast = Val(fields[2]);
        ++count;

        pipeline.convert(pt);
        if (gridResult) {
            pipeline.intoToUnit(pt);
            NELineOut(out, fields[0], pt, masks);
        } else {
            LLLineOut(out, fields[0], pt, masks);
        }
        output.WriteLine(out);
    }
    input.Close();
    output.Close();

    std::string message(ConversionMessage::kCompleted);
    message += EndOfLine;
    message += Str(count);
    message += ConversionMessage::kPointsProcessed;
    if (skipped > 0) {
        message += EndOfLine;
        message += ConversionMessage::kLinesSkipped;
        message += Str(skipped);
    }
    view.showMessage(message);
}

} // namespace plinmark
