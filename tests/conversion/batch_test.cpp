#include "conversion/batch.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "conversion/convert_request.hpp"
#include "geodesy/angles.hpp"
#include "platform/stop_request.hpp"
#include "platform/text.hpp"
#include "platform/text_stream.hpp"
#include "tests/support/recording_view.hpp"
#include "tests/support/reference_points.hpp"
#include "tests/support/scratch_folder.hpp"
#include "tests/support/zone_rows.hpp"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <sys/stat.h>
#endif

namespace plinmark {
namespace {

namespace fs = std::filesystem;
using test::catalogue;
using test::numberText;
using test::RecordingView;
using test::referencePoint;

double footOf(std::string_view units) {
    if (units == "Survey ft") {
        return kSurveyFoot;
    }
    return units == "Int'l ft" ? kInternationalFoot : 1.0;
}

// Open file descriptors of the process, to show that no stream stays open.
int openFiles() {
#ifdef _WIN32
    // The lowest free descriptor of the C run time, which opens the files: a file left
    // open takes it. (Under Wine /proc/self/fd lists Wine's own descriptors too.)
    const int probe = _open("NUL", _O_RDONLY);
    _close(probe);
    return probe;
#else
    if (!fs::exists("/proc/self/fd")) {
        return 0;
    }
    const auto entries = fs::directory_iterator("/proc/self/fd");
    return static_cast<int>(std::distance(fs::begin(entries), fs::end(entries)));
#endif
}

class Batch : public ::testing::Test, protected test::ScratchFolder {
protected:
    void SetUp() override {
        choices.popIO = "Files";
        choices.InFile = folder / "in.csv";
        choices.OutFile = folder / "out.csv";
    }

    // Runs Convert, which must fail on file with the given error, show no closing message
    // and leave no stream open.
    void expectFileError(const fs::path& file, FileAction action, int errorNumber) {
        const int before = openFiles();
        try {
            btnConvert_Action(choices, catalogue(), view);
            ADD_FAILURE() << "no exception";
        } catch (const IOException& e) {
            EXPECT_EQ(e.ErrorNumber, errorNumber);
            EXPECT_EQ(e.Action, action);
            EXPECT_EQ(e.File, file);
        }
        EXPECT_TRUE(view.messages.empty());
        EXPECT_EQ(openFiles(), before);
    }

    // Runs Convert, which must stop at SIGINT's request, the output file changed or not, and
    // show nothing.
    void expectStopped(bool fileChanged) {
        try {
            btnConvert_Action(choices, catalogue(), view);
            ADD_FAILURE() << "not stopped";
        } catch (const Stopped& e) {
            EXPECT_EQ(e.Signal, SIGINT);
            EXPECT_EQ(e.FileChanged, fileChanged);
            EXPECT_EQ(e.File, *choices.OutFile);
        }
        EXPECT_TRUE(view.messages.empty());
    }

    // Runs Convert on input and gives the output file's lines.
    std::vector<std::string> run(const std::string& input) {
        test::writeFile(*choices.InFile, input);
        view = RecordingView{};
        btnConvert_Action(choices, catalogue(), view);
        std::string output = readFile(*choices.OutFile);
        if (output.empty()) {
            return {};
        }
        EXPECT_TRUE(output.ends_with(EndOfLine));
        output.resize(output.size() - EndOfLine.size());
        return Split(output, EndOfLine);
    }

    static std::string closing(int count) {
        return "Conversion completed." + std::string(EndOfLine) + std::to_string(count) +
               " points processed.";
    }

    WindowChoices choices;
    RecordingView view;
};

TEST_F(Batch, ConvertsEachLineInOrderAndReportsTheCount) {
    // Each case converts three reference points (PROJ) into their counterparts in the To
    // zone; lengths are written in the From unit and expected in the To unit.
    struct Case {
        const char* name;
        const char* frSys;
        const char* frZone;
        const char* frUnits;
        const char* toSys;
        const char* toZone;
        const char* toUnits;
        const char* in[3];
        const char* out[3];
    };
    // clang-format off
    constexpr Case kCases[] = {
        {"geodetic_to_spc_sft", "Geodetic",      "",      "Meters",   "State Plane",     "North", "Survey ft",
         {"R004-01", "R004-19", "R004-SS"}, {"R004-01", "R004-19", "R004-SS"}},
        {"spc_m_to_geodetic",   "State Plane",   "North", "Meters",   "Geodetic",        "",      "Meters",
         {"R004-07", "R004-13", "R004-25"}, {"R004-07", "R004-13", "R004-25"}},
        {"wccs_ift_to_wiscrs",  "County - WCCS", "Dane",  "Int'l ft", "County - WisCRS", "Dane",  "Survey ft",
         {"R019-01", "R019-13", "R019-25"}, {"R091-01", "R091-13", "R091-25"}},
    };
    // clang-format on
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        choices.chooseFrom(c.frSys, c.frZone, c.frUnits);
        choices.chooseTo(c.toSys, c.toZone, c.toUnits);
        const bool fromGeodetic = std::string_view(c.frSys) == "Geodetic";
        const bool toGeodetic = std::string_view(c.toSys) == "Geodetic";
        std::string input;
        for (const char* name : c.in) {
            const auto& p = referencePoint(name);
            const double foot = footOf(c.frUnits);
            input += std::string(name) + "," +
                     numberText(fromGeodetic ? p.latDms : p.north / foot) + "," +
                     numberText(fromGeodetic ? p.lonDms : p.east / foot) + "\n";
        }
        const auto lines = run(input);
        ASSERT_EQ(lines.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(lines[i]);
            const auto& p = referencePoint(c.out[i]);
            const auto fields = Split(lines[i], ", ");
            ASSERT_EQ(fields.size(), toGeodetic ? 3u : 5u);
            EXPECT_EQ(fields[0], c.in[i]);
            if (toGeodetic) {
                // Ten decimals of packed DMS: 1e-6 arc-second.
                EXPECT_NEAR(DMStoDD(Val(fields[1])), DMStoDD(p.latDms), 1e-9); // degrees
                EXPECT_NEAR(DMStoDD(Val(fields[2])), DMStoDD(p.lonDms), 1e-9);
                EXPECT_EQ(fields[2].size() - fields[2].find('.'), 11u);
                continue;
            }
            const double foot = footOf(c.toUnits);
            EXPECT_NEAR(Val(fields[1]), p.north / foot, 2e-4); // To unit, four decimals
            EXPECT_NEAR(Val(fields[2]), p.east / foot, 2e-4);
            EXPECT_EQ(fields[1].size() - fields[1].find('.'), 5u);
            EXPECT_EQ(fields[2].size() - fields[2].find('.'), 5u);
            EXPECT_TRUE(fields[3][0] == '+' || fields[3][0] == '-');
            EXPECT_NEAR(DMStoDD(Val(fields[3])), p.convergenceDeg, 2e-6); // degrees
            EXPECT_NEAR(Val(fields[4]), p.scale, 4e-9);
        }
        EXPECT_EQ(view.messages, std::vector<std::string>{closing(3)});
    }
}

TEST_F(Batch, EmptyInputEmptiesTheOutput) {
    choices.chooseTo("UTM", "16", "Meters");
    test::writeFile(*choices.OutFile, "old line\n");
    EXPECT_TRUE(run("").empty());
    EXPECT_EQ(readFile(*choices.OutFile), "");
    EXPECT_EQ(view.messages, std::vector<std::string>{closing(0)});
}

TEST_F(Batch, LatitudeDropsTrailingZerosLongitudeKeepsTenDecimals) {
    // The grid points are this system's own images of the geodetic points, in full
    // precision, so the inverse gives them back far below the tenth decimal.
    choices.chooseFrom("State Plane", "North", "Meters");
    const ZParams empty{};
    const ZParams row = test::zoneRow("SPC", "North");
    const PointPipeline direct(DirectionCode::LatLonToGrid, empty, row, "Meters", "Meters");
    std::string input;
    for (const auto& [name, lat, lon] :
         {std::tuple{"A", 45.34, 90.0}, std::tuple{"B", 45.2212, 88.03},
          std::tuple{"C", 46.123456789, 91.0000000001}}) {
        Coords pt;
        pt.InNorth = lat;
        pt.InEast = lon;
        direct.convert(pt);
        input +=
            std::string(name) + "," + numberText(pt.OutNorth) + "," + numberText(pt.OutEast) + "\n";
    }
    const std::vector<std::string> expected = {
        "A, 45.34, 90.0000000000",
        "B, 45.2212, 88.0300000000",
        "C, 46.123456789, 91.0000000001",
    };
    EXPECT_EQ(run(input), expected);
}

TEST_F(Batch, LineConvertsLikeItsFirstThreeFields) {
    // Lines in pairs: the second of each pair must give the same output line as the first.
    choices.chooseTo("State Plane", "North", "Survey ft");
    const std::vector<std::string> input = {
        "P,45.2212,88.0300",
        "P,45.2212,88.0300,extra,5", // further fields ignored
        "Q,0,0",
        "Q,abc,xyz", // letters read 0
        "R,45.2212,88.0300",
        "R, 45.2212,\t88.0300", // blanks reach Val
        " S 1 ,45.2212,88.0300",
        " S 1 ,45.2212,88.0300,", // name kept with its blanks
    };
    std::string text;
    for (const auto& line : input) {
        text += line + "\n";
    }
    const auto lines = run(text);
    ASSERT_EQ(lines.size(), input.size());
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        SCOPED_TRACE(input[i + 1]);
        EXPECT_EQ(lines[i + 1], lines[i]);
    }
    EXPECT_TRUE(lines[6].starts_with(" S 1 , "));
    EXPECT_EQ(view.messages, std::vector<std::string>{closing(8)});
}

TEST_F(Batch, RerunReplacesTheOutput) {
    choices.chooseTo("Wis TM", "", "Meters");
    const std::string input = "A,45.2212,88.0300\nB,45.4939,89.1536\nC,46.1706,90.2812\n";
    EXPECT_EQ(run(input).size(), 3u);
    const std::string bytes = readFile(*choices.OutFile);
    EXPECT_EQ(run(input).size(), 3u);
    EXPECT_EQ(readFile(*choices.OutFile), bytes);
}

// No range is checked: a point far outside its zone, or one the formulas cannot place, is
// converted and written like any other, and the lines after it are not disturbed.
TEST_F(Batch, AbsurdPointsAreWrittenWithoutStoppingTheBatch) {
    choices.chooseFrom("County - WisCRS", "Dane", "Meters");
    const auto alone = run("B,0,0\n");
    ASSERT_EQ(alone.size(), 1u);
    const auto lines = run("A,1e300,5\nB,0,0\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "A, NaN, NaN");
    EXPECT_EQ(lines[1], alone[0]);
    EXPECT_EQ(view.messages, std::vector<std::string>{closing(2)});
}

TEST_F(Batch, LineEndingsOfTheInputDoNotMatter) {
    choices.chooseFrom("UTM", "16", "Meters");
    const auto expected = run("A,4694232.904378,524689.090924\nB,4827581.162155,457626.811402\n");
    ASSERT_EQ(expected.size(), 2u);
    for (const char* input : {
             "A,4694232.904378,524689.090924\r\nB,4827581.162155,457626.811402\r\n",
             "A,4694232.904378,524689.090924\r\nB,4827581.162155,457626.811402",
             "A,4694232.904378,524689.090924\nB,4827581.162155,457626.811402",
         }) {
        EXPECT_EQ(run(input), expected);
    }
}

TEST_F(Batch, SkipsShortLinesAndSaysSoUnlessBlank) {
    struct Case {
        const char* name;
        const char* input;
        std::vector<std::string> names; // of the output lines
        int count;
        int skipped;
    };
    const std::vector<Case> cases = {
        {"blank_lines", "A,45.2,88.0\n\n \t \nB,45.3,88.1\n", {"A", "B"}, 2, 0},
        {"short_lines", "A,45.2,88.0\nno commas\nX,1\n,\nB,45.3,88.1\n", {"A", "B"}, 2, 3},
        {"only_short", "X,1\n", {}, 0, 1},
        {"only_blank", "\n\n", {}, 0, 0},
    };
    choices.chooseTo("State Plane", "Central", "Meters");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = run(c.input);
        ASSERT_EQ(lines.size(), c.names.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(lines[i].starts_with(c.names[i] + ", ")) << lines[i];
        }
        std::string message = closing(c.count);
        if (c.skipped > 0) {
            message += std::string(EndOfLine) +
                       "Lines skipped (fewer than three fields): " + std::to_string(c.skipped);
        }
        EXPECT_EQ(view.messages, std::vector<std::string>{message});
    }
}

TEST_F(Batch, EveryLineIntoAWisCRSSeriesZoneEqualsItsLineAlone) {
    // The series direct negates InEast in place; each line must refill it.
    struct Case {
        const char* name;
        const char* frSys;
        const char* frZone;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"geodetic",
         "Geodetic",
         "",
         {"A,42.4012,88.5520", "B,43.0412,89.2520", "C,43.2812,89.5520"}},
        {"from_spc",
         "State Plane",
         "Central",
         {"A,100000,600000", "B,120000,580000", "C,90000,610000"}},
    };
    choices.chooseTo("County - WisCRS", "Dane", "Meters");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        choices.chooseFrom(c.frSys, c.frZone, "Meters");
        std::string all;
        for (const auto& line : c.lines) {
            all += line + "\n";
        }
        const auto together = run(all);
        ASSERT_EQ(together.size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(run(c.lines[i] + "\n"), std::vector<std::string>{together[i]});
        }
    }
}

// Regression: an input that opened but failed at its first read left the output emptied,
// and a named pipe held the batch for ever.
TEST_F(Batch, InputThatCannotBeOpenedOrReadLeavesTheOutputUntouched) {
    struct Case {
        const char* name;
        fs::path input;
        FileAction action;
        int errorNumber;
    };
    std::vector<Case> cases = {{"missing", folder / "missing.csv", FileAction::Open, ENOENT},
                               {"folder", folder, FileAction::Open, EISDIR}};
#ifndef _WIN32
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0) << std::strerror(errno);
    cases.push_back({"pipe", folder / "pipe", FileAction::Open, ENXIO});
#endif
    if (fs::exists(test::kUnreadableFile)) {
        cases.push_back(
            {"unreadable", test::kUnreadableFile, FileAction::Read, test::kUnreadableFileError});
    }
    choices.chooseTo("UTM", "15", "Meters");
    const std::string earlier = "earlier results\r\nkept\n";
    test::writeFile(*choices.OutFile, earlier);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        choices.InFile = c.input;
        expectFileError(c.input, c.action, c.errorNumber);
        EXPECT_EQ(readFile(*choices.OutFile), earlier);
    }
}

TEST_F(Batch, OutputThatCannotBeCreatedOrWrittenRaisesAndClosesTheInput) {
    struct Case {
        const char* name;
        fs::path output;
        FileAction action;
        int errorNumber;
    };
    std::vector<Case> cases = {
        {"missing_folder", folder / "no such folder" / "out.csv", FileAction::Create, ENOENT}};
#ifndef _WIN32
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0) << std::strerror(errno);
    cases.push_back({"pipe", folder / "pipe", FileAction::Create, ENXIO});
    // Takes the open and refuses every write.
    if (fs::exists("/dev/full")) {
        cases.push_back({"full_device", "/dev/full", FileAction::Write, ENOSPC});
    }
#endif
    choices.chooseTo("UTM", "15", "Meters");
    test::writeFile(*choices.InFile, "A,45.2,88.0\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        choices.OutFile = c.output;
        expectFileError(c.output, c.action, c.errorNumber);
    }
}

// A stop asked for while the input's first block was read, before the first output line:
// the output stays as it was, yesterday's results included.
TEST_F(Batch, AStopBeforeTheFirstLineLeavesTheOutputAsItWas) {
    choices.chooseTo("UTM", "15", "Meters");
    const std::string earlier = "results of yesterday\n";
    test::writeFile(*choices.InFile, "A,45.2,88.0\n");
    test::writeFile(*choices.OutFile, earlier);
    {
        const StopScope stopScope;
        std::raise(SIGINT);
        ASSERT_EQ(StopRequested(), SIGINT);
        expectStopped(false);
    }
    EXPECT_EQ(readFile(*choices.OutFile), earlier);
}

// A stop once the output has been emptied: the output is closed with the whole lines
// written before the stop, and the stop says that the file was changed, not that it was
// left as it was.
TEST_F(Batch, AStopAfterTheOutputWasEmptiedSaysItKeepsItsWholeLines) {
    choices.chooseTo("UTM", "15", "Meters");
    const std::string earlier = "results of yesterday\n";
    std::string input;
    for (int i = 0; i < 300000; ++i) {
        input += "P" + std::to_string(i) + ",45.2,88.0\n";
    }
    test::writeFile(*choices.InFile, input);
    test::writeFile(*choices.OutFile, earlier);
    const int filesBefore = openFiles();
    const StopScope stopScope;
    std::atomic<bool> done = false;
    std::thread stopper([&] {
        std::error_code error;
        while (!done && fs::file_size(*choices.OutFile, error) == earlier.size()) {
            std::this_thread::yield();
        }
        std::raise(SIGINT); // the output is emptied
    });
    expectStopped(true);
    done = true;
    stopper.join();
    const std::string output = readFile(*choices.OutFile);
    EXPECT_LT(output.size(), 300000u * 40u); // stopped well before the end
    EXPECT_TRUE(output.empty() || output.ends_with('\n')) << "a cut last line";
    EXPECT_EQ(openFiles(), filesBefore);
}

TEST_F(Batch, FileNotChosenIsRefused) {
    choices.chooseTo("UTM", "15", "Meters");
    test::writeFile(*choices.InFile, "A,45.2,88.0\n");
    test::writeFile(*choices.OutFile, "earlier results\n");
    struct Case {
        const char* name;
        bool input;
        bool output;
        const char* message;
    };
    // clang-format off
    constexpr Case kCases[] = {
        {"no_input",  false, true,  "No input file is chosen."},
        {"no_output", true,  false, "No output file is chosen."},
        {"neither",   false, false, "No input file is chosen."},
    };
    // clang-format on
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        WindowChoices chosen = choices;
        if (!c.input) {
            chosen.InFile.reset();
        }
        if (!c.output) {
            chosen.OutFile.reset();
        }
        RecordingView refused;
        btnConvert_Action(chosen, catalogue(), refused);
        ASSERT_EQ(refused.outcomes.size(), 1u);
        EXPECT_EQ(refused.outcomes[0].kind, ConvertOutcome::Kind::Refused);
        EXPECT_EQ(refused.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(readFile(*choices.OutFile), "earlier results\n");
    }
}

TEST_F(Batch, OutputThatIsTheInputIsRefusedAndTheInputKept) {
    // Emptying the output would empty the input: the batch refuses before it, whatever
    // path names the input's file.
    choices.chooseTo("UTM", "15", "Meters");
    const std::string input = "A,45.2,88.0\n";
    test::writeFile(*choices.InFile, input);
    std::vector<fs::path> outputs = {*choices.InFile, folder / "." / "in.csv"};
    std::error_code linkError;
    fs::create_hard_link(*choices.InFile, folder / "hard link.csv", linkError);
    ASSERT_FALSE(linkError) << linkError.message();
    outputs.push_back(folder / "hard link.csv");
#ifndef _WIN32 // Wine makes no symbolic links
    fs::create_symlink(*choices.InFile, folder / "symbolic link.csv");
    outputs.push_back(folder / "symbolic link.csv");
#endif
    for (const fs::path& out : outputs) {
        SCOPED_TRACE(out.string());
        choices.OutFile = out;
        view = RecordingView{};
        btnConvert_Action(choices, catalogue(), view);
        ASSERT_EQ(view.outcomes.size(), 1u);
        EXPECT_EQ(view.outcomes[0].kind, ConvertOutcome::Kind::Refused);
        EXPECT_EQ(view.messages,
                  std::vector<std::string>{
                      "The output file is the input file: choose another output file."});
        EXPECT_EQ(readFile(*choices.InFile), input);
    }
}

#ifndef _WIN32 // Wine makes no symbolic links
// Regression: the output was compared with the input by path and then opened and emptied;
// a link to the input renamed over the output name in between got past, and the input was
// emptied with the batch reported as completed.
TEST_F(Batch, ALinkSwappedInAsTheOutputNeverEmptiesTheInput) {
    choices.chooseTo("UTM", "15", "Meters");
    std::string input;
    for (int i = 0; i < 200; ++i) {
        input += "P" + std::to_string(i) + ",45.2,88.0\n";
    }
    test::writeFile(*choices.InFile, input);
    const fs::path link = folder / "link", plain = folder / "plain";
    std::atomic<bool> done = false;
    // The output name is, in turn, a link to the input and a file of its own.
    std::thread swapper([&] {
        for (bool toInput = true; !done; toInput = !toInput) {
            std::error_code ignored;
            if (toInput) {
                fs::create_symlink(*choices.InFile, link, ignored);
                fs::rename(link, *choices.OutFile, ignored);
            } else {
                test::writeFile(plain, "");
                fs::rename(plain, *choices.OutFile, ignored);
            }
        }
    });
    int refused = 0, converted = 0;
    for (int run = 0; run < 2000 && readFile(*choices.InFile) == input; ++run) {
        view = RecordingView{};
        btnConvert_Action(choices, catalogue(), view);
        ++(view.outcomes.at(0).kind == ConvertOutcome::Kind::Refused ? refused : converted);
    }
    done = true;
    swapper.join();
    EXPECT_EQ(readFile(*choices.InFile), input)
        << "after " << refused << " refused and " << converted << " converted batches";
}
#endif

} // namespace
} // namespace plinmark
