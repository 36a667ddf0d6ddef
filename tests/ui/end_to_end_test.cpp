// A batch run from the main window: files chosen through the dialogs, Convert in Files
// mode, the output file and the closing message.
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/text.hpp"
#include "tests/ui/main_window_fixture.hpp"

namespace plinmark {
namespace {

// Packed degrees-minutes-seconds to decimal degrees.
double PackedToDegrees(double packed) {
    const double sign = packed < 0 ? -1.0 : 1.0;
    const double magnitude = std::abs(packed);
    const double degrees = std::trunc(magnitude + 1e-10);
    const double minutes = std::trunc((magnitude - degrees) * 100 + 1e-10);
    const double seconds = ((magnitude - degrees) * 100 - minutes) * 100;
    return sign * (degrees + minutes / 60 + seconds / 3600);
}

// Geodetic points and their State Plane North values in metres, from the PROJ 9.1.1
// reference points of tests/data/reference_points.csv (convergence in decimal degrees).
struct ReferencePoint {
    const char* name;
    const char* latitude; // packed DMS, as typed into the input file
    const char* longitude;
    double north, east, convergence, scale;
};

const ReferencePoint kPoints[] = {
    {"R004-01", "45.2212", "88.03", 24474.575141, 752749.553353, 1.406673037713, 1.000041502621},
    {"R004-07", "45.4939", "89.1536", 73715.234338, 657497.747545, 0.533814383542, 0.999962886272},
};

using EndToEnd = MainWindowTest;

TEST_F(EndToEnd, ConvertsAFileChosenInTheWindow) {
    std::string input;
    for (const ReferencePoint& p : kPoints) {
        input += std::string(p.name) + "," + p.latitude + "," + p.longitude + "\n";
    }
    const auto in = WriteFile("points.csv", input);
    const auto out = WriteFile("grid.csv", "stale line of an earlier run\n");

    Pick(window->popToSys(), "State Plane");
    Pick(window->popToSPCZone(), "North");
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

    std::vector<std::string> lines = Split(ReadFile(out), EndOfLine);
    ASSERT_EQ(lines.back(), ""); // the last line has its line ending too
    lines.pop_back();
    ASSERT_EQ(lines.size(), std::size(kPoints));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ReferencePoint& p = kPoints[i];
        SCOPED_TRACE(p.name);
        const std::vector<std::string> fields = Split(lines[i], ", ");
        ASSERT_EQ(fields.size(), 5u) << lines[i];
        EXPECT_EQ(fields[0], p.name);
        EXPECT_NEAR(std::stod(fields[1]), p.north, 2e-4); // metres, four decimals
        EXPECT_NEAR(std::stod(fields[2]), p.east, 2e-4);
        EXPECT_EQ(fields[3].front(), '+'); // the convergence always carries its sign
        EXPECT_NEAR(PackedToDegrees(std::stod(fields[3])), p.convergence, 5e-6); // degrees
        EXPECT_NEAR(std::stod(fields[4]), p.scale, 1e-9);
    }
}

} // namespace
} // namespace plinmark
