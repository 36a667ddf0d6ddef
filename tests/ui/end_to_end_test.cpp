// A batch run from the main window: files chosen through the dialogs, Convert in Files
// mode, the output file and the closing message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <cstring>
#include <unistd.h>
#endif

#include "geodesy/angles.hpp"
#include "platform/number_parse.hpp"
#include "platform/text.hpp"
#include "tests/support/reference_points.hpp"
#include "tests/ui/main_window_fixture.hpp"

namespace plinmark {
namespace {

using EndToEnd = MainWindowTest;

TEST_F(EndToEnd, ConvertsAFileChosenInTheWindow) {
    // Geodetic points with their State Plane North values in metres.
    const test::ReferencePoint* points[] = {&test::referencePoint("R004-01"),
                                            &test::referencePoint("R004-07")};
    std::string input;
    for (const test::ReferencePoint* p : points) {
        ASSERT_EQ(p->system + " " + p->zone, "SPC North") << p->name;
        input +=
            p->name + "," + test::numberText(p->latDms) + "," + test::numberText(p->lonDms) + "\n";
    }
    const auto in = writeFile("points.csv", input);
    const auto out = writeFile("grid.csv", "stale line of an earlier run\n");

    test::pick(window->popToSys(), "State Plane");
    test::pick(window->popToSPCZone(), "North");
    ASSERT_EQ(window->popIO().SelectedRow(), "Files");
    ASSERT_EQ(window->popToUnits().SelectedRow(), "Meters");
    services.openAnswers.push_back(in);
    window->btnInFile().click();
    services.saveAnswers.push_back(out);
    window->btnOutFile().click();
    ASSERT_TRUE(window->btnConvert().Enabled());

    window->btnConvert().click();

    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0],
              "Conversion completed." + std::string(EndOfLine) + "2 points processed.");

    std::vector<std::string> lines = Split(readFile(out), EndOfLine);
    ASSERT_EQ(lines.back(), ""); // the last line has its line ending too
    lines.pop_back();
    ASSERT_EQ(lines.size(), std::size(points));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const test::ReferencePoint& p = *points[i];
        SCOPED_TRACE(p.name);
        const std::vector<std::string> fields = Split(lines[i], ", ");
        ASSERT_EQ(fields.size(), 5u) << lines[i];
        EXPECT_EQ(fields[0], p.name);
        EXPECT_NEAR(Val(fields[1]), p.north, 2e-4); // metres, four decimals
        EXPECT_NEAR(Val(fields[2]), p.east, 2e-4);
        EXPECT_EQ(fields[3].front(), '+'); // the convergence always carries its sign
        EXPECT_NEAR(DMStoDD(Val(fields[3])), p.convergenceDeg, 5e-6); // degrees
        EXPECT_NEAR(Val(fields[4]), p.scale, 1e-9);
    }
}

#ifndef _WIN32
class Stops : public MainWindowTest {
protected:
    // Chooses UTM 16 and the files in and out, as the user does before Convert.
    void chooseFiles(const std::filesystem::path& in, const std::filesystem::path& out) {
        test::pick(window->popToSys(), "UTM");
        test::pick(window->popToUTM(), "16");
        services.openAnswers.push_back(in);
        window->btnInFile().click();
        services.saveAnswers.push_back(out);
        window->btnOutFile().click();
        ASSERT_TRUE(window->btnConvert().Enabled());
    }
};

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A stop signal while the window converts a file ends the program by that signal, as at any
// other time, but only once the output holds the whole lines written before it.
TEST_F(Stops, AStopSignalDuringABatchEndsTheProgramAfterWholeLines) {
    std::string input;
    for (int i = 0; i < 300000; ++i) {
        input += "P" + std::to_string(i) + ",43.0412,89.2520\n";
    }
    const auto in = writeFile("points.csv", input);
    const auto out = writeFile("grid.csv", "");
    chooseFiles(in, out);

    for (const int signal : kStopSignals) {
        SCOPED_TRACE(strsignal(signal));
        test::writeFile(out, "");
        EXPECT_EXIT(
            {
                // Sent once the batch has written its first block.
                std::thread([&out, signal] {
                    while (std::filesystem::file_size(out) == 0) {
                        std::this_thread::yield();
                    }
                    ::kill(::getpid(), signal);
                }).detach();
                window->btnConvert().click();
                std::_Exit(0); // the batch ran to its end
            },
            testing::KilledBySignal(signal), "");
        const std::string output = readFile(out);
        EXPECT_LT(output.size(), input.size()); // stopped well before its end
        EXPECT_TRUE(output.ends_with('\n')) << "a cut last line";
    }
}

// Once Convert is done, a stop signal ends the program at once: while the closing message
// waits for the user, and afterwards in the idle window.
TEST_F(Stops, AfterConvertAStopSignalEndsTheProgramAtOnce) {
    const auto in = writeFile("points.csv", "P1,43.0412,89.2520\n");
    const auto out = writeFile("grid.csv", "");
    chooseFiles(in, out);

    // The closing message is up: the signal comes before its OK.
    class SignalAtMessage : public test::ScriptedServices {
    public:
        void MessageDialogShow(const std::string&) override {
            ::kill(::getpid(), SIGTERM);
            std::_Exit(0); // OK pressed with the program still there
        }
    } signalAtMessage;
    EXPECT_EXIT(
        {
            const ScopedGuiServices scripted(signalAtMessage);
            window->btnConvert().click();
        },
        testing::KilledBySignal(SIGTERM), "");

    window->btnConvert().click();
    ASSERT_EQ(services.messages.size(), 1u);
    for (const int signal : kStopSignals) {
        SCOPED_TRACE(strsignal(signal));
        EXPECT_EXIT(
            {
                ::kill(::getpid(), signal);
                std::_Exit(0); // the idle window took the signal for a stop
            },
            testing::KilledBySignal(signal), "");
    }
}
#endif

} // namespace
} // namespace plinmark
