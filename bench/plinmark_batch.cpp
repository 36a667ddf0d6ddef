// Runs one batch conversion without a window:
//   plinmark-batch FROM_SYSTEM FROM_ZONE FROM_UNITS TO_SYSTEM TO_ZONE TO_UNITS INPUT OUTPUT
// The systems are the rows of the system pop-ups ("Geodetic", "County - WCCS",
// "County - WisCRS", "State Plane", "UTM", "Wis TM"), a zone is the text of that side's
// zone pop-up row (a county name, "North", "16"; anything where the system has none), the
// units the units row ("Meters", "Survey ft", "Int'l ft").
//
// The closing message goes to standard output, every other message to standard error; a
// file is named there as it was given on the command line. Exit status:
//   0  the conversion completed: "Conversion completed." and the count were printed
//   1  a file could not be opened, read, created or written, or another error stopped it
//   2  the request was refused: wrong arguments, a zone not found, both systems Geodetic,
//      or the output file is the input file; no file was changed
#include <exception>
#include <iostream>
#include <string>

#include "catalogue/zone_catalogue.hpp"
#include "conversion/conversion_messages.hpp"
#include "conversion/convert_request.hpp"
#include "conversion/window_vocabulary.hpp"
#include "platform/text_stream.hpp"
#include "platform/user_error.hpp"

namespace {

constexpr int kCompleted = 0;
constexpr int kFailed = 1;
constexpr int kRefused = 2;

void printError(const std::string& text) {
    std::cerr << "plinmark-batch: " << text << '\n';
}

// The message boxes: the closing message is the batch's result, any other is a refusal.
class ConsoleView : public plinmark::ConversionView {
public:
    void setResultText(plinmark::ResultField, const std::string&) override {}
    void setResultEnabled(plinmark::ResultField, bool) override {}
    void showMessage(const std::string& text) override {
        if (text.starts_with(plinmark::ConversionMessage::kCompleted)) {
            completed = true;
            std::cout << text << '\n';
        } else {
            printError(text);
        }
    }
    bool completed = false;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 9) {
        std::cerr << "usage: plinmark-batch FROM_SYSTEM FROM_ZONE FROM_UNITS TO_SYSTEM TO_ZONE "
                     "TO_UNITS INPUT OUTPUT\n";
        return kRefused;
    }
    try {
        plinmark::WindowChoices choices;
        choices.popIO = plinmark::kFiles;
        choices.chooseFrom(argv[1], argv[2], argv[3]);
        choices.chooseTo(argv[4], argv[5], argv[6]);
        choices.InFile = argv[7];
        choices.OutFile = argv[8];

        plinmark::ParamTable Param;
        plinmark::LoadAllParameters(Param);
        ConsoleView view;
        plinmark::btnConvert_Action(choices, Param, view);
        return view.completed ? kCompleted : kRefused;
    } catch (const plinmark::IOException& e) {
        // The path converts back to the text it was made from.
        printError(plinmark::DescribeFileError(e, e.File.string()));
        return kFailed;
    } catch (const plinmark::UserError& e) {
        // A refusal of the batch, raised before any file changed. Both files are always
        // given, so it is an output file that is the input file; the request's other
        // refusals come through the message box.
        printError(e.what());
        return kRefused;
    } catch (const std::exception& e) {
        printError(e.what());
        return kFailed;
    }
}
