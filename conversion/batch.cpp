#include "conversion/batch.hpp"

#include <cerrno>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "conversion/conversion_messages.hpp"
#include "geodesy/angles.hpp"
#include "platform/number_format.hpp"
#include "platform/number_parse.hpp"
#include "platform/stop_request.hpp"
#include "platform/text.hpp"
#include "platform/text_stream.hpp"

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

ConvertOutcome batchCompleted(std::int64_t points, std::int64_t skipped) {
    ConvertOutcome outcome;
    outcome.points = points;
    outcome.skipped = skipped;
    outcome.message = ConversionMessage::kCompleted;
    outcome.message += EndOfLine;
    outcome.message += Str(points);
    outcome.message += ConversionMessage::kPointsProcessed;
    if (skipped > 0) {
        outcome.message += EndOfLine;
        outcome.message += ConversionMessage::kLinesSkipped;
        outcome.message += Str(skipped);
    }
    return outcome;
}

namespace {

// The batch's output file: its stream once created, and whether the file has been emptied,
// which is what a stop leaves behind. Whenever the batch ends early it closes the output
// itself, keeping the output's own error, and turns a stop, or a read or a write that a stop
// interrupted, into Stopped.
class BatchOutput {
public:
    explicit BatchOutput(std::filesystem::path file) : m_file(std::move(file)) {}

    // Empties the file for writing, unless it is one of keep: then false, and the file is
    // left as it was.
    bool create(std::span<const FileIdentity> keep) {
        m_stream = TextOutputStream::CreateUnlessOneOf(m_file, keep);
        m_emptied = m_stream.has_value();
        return m_emptied;
    }

    void writeLine(std::string_view line) { m_stream->WriteLine(line); }

    void close() {
        if (m_stream) {
            TextOutputStream stream = std::move(*m_stream);
            m_stream.reset();
            stream.Close();
        }
    }

    // Between two lines, where the output holds whole lines only: a stop asked for closes
    // both files and raises Stopped.
    void honourStop(TextInputStream& input) {
        if (const int signal = StopRequested()) {
            input.Close();
            close();
            throw Stopped(signal, m_file, m_emptied);
        }
    }

    // What the batch raises for error, which ended it early, once the output is closed: the
    // output's own error when it failed on closing (a stop does not hide it), Stopped when
    // error is a read or a write that the stop interrupted, otherwise error itself.
    [[noreturn]] void endEarly(std::exception_ptr error) {
        std::optional<IOException> outputError;
        try {
            close();
        } catch (const IOException& e) {
            if (e.ErrorNumber != EINTR) {
                outputError = e;
            }
        }
        try {
            std::rethrow_exception(error);
        } catch (const IOException& e) {
            const int signal = StopRequested();
            if (e.ErrorNumber != EINTR || signal == 0) {
                throw;
            }
            if (outputError) {
                throw *outputError;
            }
            throw Stopped(signal, m_file, m_emptied);
        }
    }

private:
    std::filesystem::path m_file;
    std::optional<TextOutputStream> m_stream;
    bool m_emptied = false;
};

} // namespace

void convertFile(const PointPipeline& pipeline, const WindowChoices& choices,
                 ConversionView& view) {
    std::int64_t count = 0;
    std::int64_t skipped = 0;

    if (!choices.InFile) {
        view.showOutcome(ConvertOutcome::refused(std::string(ConversionMessage::kNoInputFile)));
        return;
    }
    TextInputStream input = TextInputStream::Open(*choices.InFile);
    if (!choices.OutFile) {
        view.showOutcome(ConvertOutcome::refused(std::string(ConversionMessage::kNoOutputFile)));
        return;
    }
    BatchOutput output(*choices.OutFile);
    try {
        // The first block is read before the output is emptied: an input that opens but
        // cannot be read leaves the output as it was, and so does a stop asked for meanwhile.
        input.EndOfFile();
        output.honourStop(input);
        // The output is compared with the input as open files, not as paths, which another
        // drive letter, a network path or a link swapped in meanwhile would get past.
        std::vector<FileIdentity> keep;
        if (input.Identity()) {
            keep.push_back(*input.Identity());
        }
        if (!output.create(keep)) {
            view.showOutcome(
                ConvertOutcome::refused(std::string(ConversionMessage::kOutputIsInput)));
            return;
        }

        const bool gridResult = pipeline.direction() != DirectionCode::GridToLatLon;
        const LineMasks masks;

        // One line string and one output string serve every line, so their storage is
        // reused.
        std::string line;
        std::string out;
        std::string_view fields[3];
        Coords pt;
        while (input.ReadLine(line)) {
            output.honourStop(input);
            if (!firstThreeFields(line, fields)) {
                if (!isBlank(line)) {
                    ++skipped;
                }
                continue;
            }
            // The input line: name, then latitude and longitude or north and east. Every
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
            output.writeLine(out);
        }
        input.Close();
        output.close();
    } catch (const Stopped&) {
        throw; // both files are closed
    } catch (...) {
        output.endEarly(std::current_exception());
    }
    view.showOutcome(batchCompleted(count, skipped));
}

} // namespace plinmark
