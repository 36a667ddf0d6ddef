// Runs one batch conversion without a window:
//   plinmark-batch FROM_SYSTEM FROM_ZONE FROM_UNITS TO_SYSTEM TO_ZONE TO_UNITS INPUT OUTPUT
// Each system is a row of the system pop-ups ("Geodetic", "County - WCCS",
// "County - WisCRS", "State Plane", "UTM", "Wis TM"), each units a row of the units pop-ups
// ("Meters", "Survey ft", "Int'l ft"), each zone a row of the zone pop-up that its system
// reads (a county name, "North", "16"; anything for Geodetic and Wis TM, which read none).
// Geodetic reads no units either: the window hides them as it hides its zone. Letter case is
// ignored, as the catalogue lookup does; any other text is refused. On Windows the
// arguments are read as UTF-16 and every file is opened by its wide name.
//
// The closing message goes to standard output, or to standard error when the output file is
// standard output itself or standard output is a file whose identity cannot be told (a
// Unix file under Wine may be such); every other message goes to standard error, after
// "plinmark-batch: ", and names a file as it was given on the command line, between double
// quotes and with its control characters escaped. Exit status:
//   0  the conversion completed: "Conversion completed." and the count were printed
//   1  a file could not be opened, read, created or written, or another error stopped it
//   2  the request was refused: wrong arguments, both systems Geodetic, or the output file
//      is the input file; no file was changed
// SIGINT, SIGTERM or SIGHUP stops the batch: at the next line, or at once where a read or a
// write waits, or before the output is emptied if it comes that early (also while the
// output opens). The output keeps its whole lines (or stays as it was), what happened is
// reported (a file error too, as a run without the signal reports it; after a batch that
// completed, its closing message), and the driver then dies by that signal, as a shell
// expects of a child it asked to stop, within a second even when its messages cannot be
// written; a second signal ends it at once. On Windows it exits with 128 + the signal number
// instead.
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/county_list.hpp"
#include "catalogue/zone_catalogue.hpp"
#include "conversion/convert_request.hpp"
#include "conversion/window_vocabulary.hpp"
#include "platform/stop_request.hpp"
#include "platform/text.hpp"
#include "platform/text_stream.hpp"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;

constexpr int kCompleted = 0;
constexpr int kFailed = 1;
constexpr int kRefused = 2;

constexpr std::string_view kUsage = "usage: plinmark-batch FROM_SYSTEM FROM_ZONE FROM_UNITS "
                                    "TO_SYSTEM TO_ZONE TO_UNITS INPUT OUTPUT";

// One line on stream, ended by the platform's line ending; the streams are binary on
// Windows, so nothing is added to it.
void printLine(std::FILE* stream, std::string_view text) {
    std::string line(text);
    line += plinmark::EndOfLine;
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

// A message of the driver's own, for standard error.
std::string errorLine(std::string_view text) {
    return "plinmark-batch: " + std::string(text);
}

// A file's name as it was given: the bytes of the command line on Linux, UTF-8 on Windows.
std::string nameOf(const fs::path& file) {
#ifdef _WIN32
    const std::u8string name = file.u8string();
    return {name.begin(), name.end()};
#else
    return file.string();
#endif
}

// "Meters, Survey ft, Int'l ft"
template <typename Rows> std::string listOf(const Rows& rows) {
    std::string list;
    for (std::string_view row : rows) {
        if (!list.empty()) {
            list += ", ";
        }
        list += row;
    }
    return list;
}

template <typename Rows> bool isOneOf(std::string_view text, const Rows& rows) {
    for (std::string_view row : rows) {
        if (plinmark::TextEquals(text, row)) {
            return true;
        }
    }
    return false;
}

// Why a side's arguments are none of the window's choices, or nullopt when each is one of
// the rows of its pop-up. side is "FROM" or "TO".
std::optional<std::string> refusalOfSide(std::string_view side, std::string_view system,
                                         std::string_view zone, std::string_view units) {
    const std::string name(side);
    const plinmark::SystemChoiceRow* row = plinmark::findSystemChoice(system);
    if (row == nullptr) {
        return name + "_SYSTEM " + plinmark::Quoted(system) +
               " is not a system: " + listOf(plinmark::kSystemChoices) + ".";
    }
    std::span<const std::string_view> zones;
    switch (row->zone) {
    case plinmark::ZoneSource::County:
        zones = plinmark::kCountyList;
        break;
    case plinmark::ZoneSource::SPCZone:
        zones = plinmark::kSPCZones;
        break;
    case plinmark::ZoneSource::UTMZone:
        zones = plinmark::kUTMZones;
        break;
    case plinmark::ZoneSource::Fixed:
    case plinmark::ZoneSource::None:
        break; // no zone pop-up: the argument is not read
    }
    if (!zones.empty() && !isOneOf(zone, zones)) {
        return name + "_ZONE " + plinmark::Quoted(zone) + " is not a zone of " +
               std::string(row->text) + ": " + listOf(zones) + ".";
    }
    // Geodetic has no units pop-up: the argument is not read.
    if (row->zone != plinmark::ZoneSource::None && !isOneOf(units, plinmark::kUnits)) {
        return name + "_UNITS " + plinmark::Quoted(units) +
               " is not a unit: " + listOf(plinmark::kUnits) + ".";
    }
    return std::nullopt;
}

// The closing message of a batch into output, written through a stream of its own, would
// land on its first line: it goes to standard error then, and also when standard output is
// a file whose identity cannot be told.
bool mayBeStandardOutput(const fs::path& output) {
    const std::optional<plinmark::FileIdentity> standardOutput =
        plinmark::IdentityOfStandardOutput();
    if (!standardOutput) {
        return plinmark::StandardOutputIsFile();
    }
    const std::optional<plinmark::FileIdentity> file = plinmark::IdentityOf(output);
    return file && plinmark::SameFile(*file, *standardOutput);
}

std::string_view signalName(int signal) {
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
#ifdef SIGHUP
    case SIGHUP:
        return "SIGHUP";
#endif
    default:
        return "a signal";
    }
}

// What a run has to say and its exit status, written once the stop signals end the driver
// again.
struct Report {
    int status = kCompleted;
    std::vector<std::pair<std::FILE*, std::string>> lines;
    std::optional<plinmark::Stopped> stopped; // the batch stopped at a signal's request

    void error(std::string_view text) { lines.emplace_back(stderr, errorLine(text)); }
    void print() const {
        for (const auto& [stream, text] : lines) {
            printLine(stream, text);
        }
    }
};

// Keeps the outcome of the request; a message box other than an outcome's is an error.
class ConsoleView : public plinmark::ConversionView {
public:
    explicit ConsoleView(Report& report) : m_report(report) {}
    void setResultText(plinmark::ResultField, const std::string&) override {}
    void setResultEnabled(plinmark::ResultField, bool) override {}
    void showMessage(const std::string& text) override { m_report.error(text); }
    void showOutcome(const plinmark::ConvertOutcome& given) override { outcome = given; }
    std::optional<plinmark::ConvertOutcome> outcome;

private:
    Report& m_report;
};

// args: the eight arguments as UTF-8 (Windows) or as given (Linux); files: INPUT and OUTPUT.
// The stop signals are not looked at here: a stop is told with the rest (stopMessage).
Report run(const std::vector<std::string>& args, const std::vector<fs::path>& files) {
    Report report;
    const auto fail = [&report](int status, std::string_view text) {
        report.status = status;
        report.error(text);
        return report;
    };
    if (args.size() != 8) {
        return fail(kRefused, kUsage);
    }
    for (const std::optional<std::string>& refusal :
         {refusalOfSide("FROM", args[0], args[1], args[2]),
          refusalOfSide("TO", args[3], args[4], args[5])}) {
        if (refusal) {
            return fail(kRefused, *refusal);
        }
    }
    try {
        plinmark::WindowChoices choices;
        choices.popIO = plinmark::kFiles;
        choices.chooseFrom(args[0], args[1], args[2]);
        choices.chooseTo(args[3], args[4], args[5]);
        choices.InFile = files[0];
        choices.OutFile = files[1];

        plinmark::ParamTable Param;
        plinmark::LoadAllParameters(Param);
        ConsoleView view(report);
        plinmark::btnConvert_Action(choices, Param, view);
        if (!view.outcome) {
            report.status = kFailed; // a message has said why
            return report;
        }
        if (view.outcome->kind == plinmark::ConvertOutcome::Kind::Refused) {
            return fail(kRefused, view.outcome->message);
        }
        report.lines.emplace_back(mayBeStandardOutput(files[1]) ? stderr : stdout,
                                  view.outcome->message);
        return report;
    } catch (const plinmark::IOException& e) {
        return fail(kFailed, plinmark::DescribeFileError(e, nameOf(e.File)));
    } catch (const plinmark::Stopped& e) {
        report.status = kFailed;
        report.stopped = e;
        return report;
    } catch (const std::bad_alloc&) {
        return fail(kFailed, "Not enough memory to go on.");
    } catch (const std::exception& e) {
        return fail(kFailed, e.what());
    }
}

// The stop's line: what became of the output when the batch stopped at the request; after
// a completed batch nothing, the output being whole; otherwise the stop alone, beside the
// error or refusal that ended the batch.
std::optional<std::string> stopMessage(int signal, const Report& report) {
    const std::string stopped = "Stopped by " + std::string(signalName(signal));
    if (report.stopped) {
        return stopped + ": " + plinmark::Quoted(nameOf(report.stopped->File)) +
               (report.stopped->FileChanged ? " keeps the whole lines written before it."
                                            : " was left as it was.");
    }
    if (report.status == kCompleted) {
        return std::nullopt;
    }
    return stopped + ".";
}

// Runs the batch while the stop signals ask it to stop, then reports it. A stop that came
// meanwhile ends the driver by its signal once it is reported.
int runAndReport(const std::vector<std::string>& args, const std::vector<fs::path>& files) {
    plinmark::StopScope stopScope;
    const Report report = run(args, files);
    const int signal = stopScope.End();
    if (signal != 0) {
        plinmark::EndByStopSignal(signal, [&] {
            report.print();
            if (const std::optional<std::string> stop = stopMessage(signal, report)) {
                printLine(stderr, errorLine(*stop));
            }
        });
    }
    report.print();
    return report.status;
}

void prepareProcess() {
    // A write beyond the file-size limit fails and is handled.
    plinmark::IgnoreFileSizeSignal();
#ifdef _WIN32
    // Lines are ended by the driver itself, with CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

} // namespace

#ifdef _WIN32
// The arguments in UTF-16, as Windows holds them: a name outside the ANSI code page reaches
// the files as it was typed, never a best-fit look-alike of another file's name.
int wmain(int argc, wchar_t** argv) {
    prepareProcess();
    std::vector<std::string> args;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const fs::path argument(argv[i]);
        const std::u8string text = argument.u8string();
        args.emplace_back(text.begin(), text.end());
        if (i >= 7) {
            files.push_back(argument);
        }
    }
    return runAndReport(args, files);
}
#else
int main(int argc, char** argv) {
    prepareProcess();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<fs::path> files;
    for (int i = 7; i < argc; ++i) {
        files.emplace_back(argv[i]);
    }
    return runAndReport(args, files);
}
#endif
