// A scripted stand-in for the toolkit's modal services: dialogs answer from queues, message
// boxes and quits are recorded. Put it in place with ScopedGuiServices for a test's
// lifetime (WidgetTest does).
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/services.hpp"

namespace plinmark::test {

class ScriptedServices : public GuiServices {
public:
    using Answer = std::optional<std::filesystem::path>;

    // Answers of the next dialogs, in order; nullopt is a cancelled dialog. A dialog asked
    // for with no answer left is cancelled and counted in unscriptedDialogs.
    std::deque<Answer> openAnswers;
    std::deque<Answer> saveAnswers;

    std::vector<std::string> messages; // every message box, in order
    std::vector<int> quits;            // every Quit's exit code
    int openDialogs = 0;
    int saveDialogs = 0;
    int unscriptedDialogs = 0;
    std::string lastFilter = "(none)";
    std::string lastDefaultName = "(none)";

    void MessageDialogShow(const std::string& text) override;
    Answer GetOpenFolderItem(std::string_view filter) override;
    Answer GetSaveFolderItem(std::string_view filter, std::string_view defaultName) override;
    void Quit(int exitCode) override;

private:
    Answer next(std::deque<Answer>& answers);
};

} // namespace plinmark::test
