// Runs one batch conversion without a window:
//   plinmark-batch FROM_SYSTEM FROM_ZONE FROM_UNITS TO_SYSTEM TO_ZONE TO_UNITS INPUT OUTPUT
// The systems are the rows of the system pop-ups ("Geodetic", "County - WCCS",
// "County - WisCRS", "State Plane", "UTM", "Wis TM"), a zone is the text of that side's
// zone pop-up row (a county name, "North", "16"; anything where the system has none), the
// units the units row ("Meters", "Survey ft", "Int'l ft"). Message boxes are printed to
// standard output; an error that escapes the conversion goes to standard error, exit 1.
#include <exception>
#include <iostream>
#include <string>

#include "catalogue/zone_catalogue.hpp"
#include "conversion/convert_request.hpp"

namespace {

class ConsoleView : public plinmark::ConversionView {
public:
    void setResultText(plinmark::ResultField, const std::string&) override {}
    void setResultEnabled(plinmark::ResultField, bool) override {}
    void showMessage(const std::string& text) override { std::cout << text << '\n'; }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 9) {
        std::cerr << "usage: plinmark-batch FROM_SYSTEM FROM_ZONE FROM_UNITS TO_SYSTEM TO_ZONE "
                     "TO_UNITS INPUT OUTPUT\n";
        return 2;
    }
    try {
        plinmark::WindowChoices choices;
        choices.popIO = "Files";
        // A side reads only the zone pop-up of its system, so the zone text fills all three.
        choices.popFrSys = argv[1];
        choices.popFrCounty = choices.popFrSPCZone = choices.popFrUTM = argv[2];
        choices.popFrUnits = argv[3];
        choices.popToSys = argv[4];
        choices.popToCounty = choices.popToSPCZone = choices.popToUTM = argv[5];
        choices.popToUnits = argv[6];
        choices.InFile = argv[7];
        choices.OutFile = argv[8];

        plinmark::ParamTable Param;
        plinmark::LoadAllParameters(Param);
        ConsoleView view;
        plinmark::btnConvert_Action(choices, Param, view);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
