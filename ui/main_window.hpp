// The main window: From and To systems with their zones and units, the input/output mode,
// coordinate entry and results, file choice, Convert, Reset, Parameters, Help and Quit.
// Its one instance is the class's implicit instance: ImplicitInstance<winMain>().
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/zone_catalogue.hpp"
#include "conversion/conversion_view.hpp"
#include "conversion/window_choices.hpp"
#include "platform/gui/window.hpp"
#include "platform/text_stream.hpp"

namespace plinmark {

class winMain : public Window, public ConversionView {
public:
    static constexpr std::string_view kClassName = "winMain.winMain";
    std::string_view ClassName() const override { return kClassName; }

    // The zone catalogue: empty until the window opens, then rows 0 to 150.
    ParamTable Param;
    // The chosen batch files; none until chosen.
    std::optional<std::filesystem::path> InFile;
    std::optional<std::filesystem::path> OutFile;

    // The 49 controls, each found by its name.
    Label& lblFrSys() const;
    PopupMenu& popFrSys() const;
    Label& lblToSys() const;
    PopupMenu& popToSys() const;
    GroupBox& grpFrSPC() const;
    PopupMenu& popFrSPCZone() const;
    GroupBox& grpFrCounty() const;
    PopupMenu& popFrCounty() const;
    GroupBox& grpFrUTM() const;
    PopupMenu& popFrUTM() const;
    PushButton& btnConvert() const;
    PushButton& btnQuit() const;
    GroupBox& grpFrCoords() const;
    Label& lblFrNorth() const;
    Label& lblFrEast() const;
    TextField& txtFrNorth() const;
    TextField& txtFrEast() const;
    TextField& txtGeodeticFormat() const;
    PushButton& btnReset() const;
    GroupBox& grpToSPC() const;
    PopupMenu& popToSPCZone() const;
    GroupBox& grpToCounty() const;
    PopupMenu& popToCounty() const;
    GroupBox& grpToUTM() const;
    PopupMenu& popToUTM() const;
    PopupMenu& popToUnits() const;
    GroupBox& grpToCoords() const;
    TextField& txtToNorth() const;
    TextField& txtToEast() const;
    TextField& txtToConv() const;
    TextField& txtToScale() const;
    Label& lblToNorth() const;
    Label& lblToEast() const;
    Label& lblToConv() const;
    Label& lblToScale() const;
    Label& lblToUnits() const;
    Label& lblFrUnits() const;
    PopupMenu& popFrUnits() const;
    Label& lblOstrel() const;
    PushButton& btnHelp() const;
    GroupBox& grpFiles() const;
    PushButton& btnInFile() const;
    PushButton& btnOutFile() const;
    TextField& txtInFile() const;
    TextField& txtOutFile() const;
    PopupMenu& popIO() const;
    Label& lblIO() const;
    PushButton& btnFrParam() const;
    PushButton& btnToParam() const;

    // Event handlers (the control argument is not used).
    void popFrSys_Change(PopupMenu& sender);
    void popToSys_Change(PopupMenu& sender);
    // While Convert converts, SIGINT, SIGTERM and SIGHUP stop a batch with its output's
    // whole lines (or as it was) and then end the program as asked, before any message box;
    // at any other time they end it at once.
    void btnConvert_Action(PushButton& sender);
    void btnQuit_Action(PushButton& sender);
    void txtFrNorth_LostFocus(TextField& sender);
    void txtFrEast_LostFocus(TextField& sender);
    void btnReset_Action(PushButton& sender);
    void btnHelp_Action(PushButton& sender);
    void btnInFile_Action(PushButton& sender);
    void btnOutFile_Action(PushButton& sender);
    void popIO_Change(PopupMenu& sender);
    void btnFrParam_Action(PushButton& sender);
    void btnToParam_Action(PushButton& sender);
    void Event_Open() override;

    // The open-file dialog and a trial open: the file, or none when the dialog is
    // cancelled or the file cannot be opened (its message shown).
    std::optional<std::filesystem::path> GetInputFile();
    // The save-file dialog and a trial create, which empties an existing file: the file,
    // or none when the dialog is cancelled or the file cannot be created (message shown).
    // A file that is InFile, or the input file chosen last (whose name the window still
    // shows after a later choice was cancelled or failed), compared as open files so by any
    // path, is refused before anything is emptied: the refusal is shown, and OutFile, its
    // name and the buttons stay as they were.
    struct OutputChoice {
        std::optional<std::filesystem::path> file;
        bool refused = false;
    };
    OutputChoice GetOutputFile();
    // The messages of an input file that cannot be opened and an output file that cannot
    // be created: the error's number and its message text, whatever that text is.
    static std::string CannotOpenMessage(const IOException& error);
    static std::string CouldNotCreateMessage(const IOException& error);
    // Shows the zone's parameters in the Parameters window under title; a key pair that
    // names no zone shows nothing and changes nothing.
    void DisplayParameters(std::string_view title, std::string_view systemKey,
                           std::string_view zoneKey);

    // The choices that the conversion reads, taken from the controls now.
    WindowChoices Choices() const;

    // ConversionView: the result fields and the message box.
    void setResultText(ResultField field, const std::string& text) override;
    void setResultEnabled(ResultField field, bool enabled) override;
    void showMessage(const std::string& text) override;

protected:
    void Layout() override;
    void CreateControls() override;

private:
    TextField& resultField(ResultField field) const;

    // The input file chosen last; InFile holds it, or none after a later choice was
    // cancelled or failed.
    std::optional<std::filesystem::path> m_lastInFile;
};

} // namespace plinmark
