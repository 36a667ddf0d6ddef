// A scripted stand-in for the toolkit's modal services: dialogs answer from queues, message
// boxes and quits are recorded. Install it with ScopedGuiServices for a test's lifetime.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/services.hpp"

namespace plinmark {

class ScriptedServices : public GuiServices {
public:
    // Answers of the next dialogs, in order; nullopt is a cancelled dialog. A dialog asked
    // for with no answer left is cancelled and counted in unscriptedDialogs.
    std::deque<std::optional<std::filesystem::path>> openAnswers;
    std::deque<std::optional<std::filesystem::path>> saveAnswers;

    std::vector<std::string> messages; // every message box, in order
    std::vector<int> quits;            // every Quit's exit code
    int openDialogs = 0;
    int saveDialogs = 0;
    int unscriptedDialogs = 0;
    std::string lastFilter = "(none)";
    std::string lastDefaultName = "(none)";

    void MessageDialogShow(const std::string& text) override { messages.push_back(text); }

    std::optional<std::filesystem::path> GetOpenFolderItem(std::string_view filter) override {
        ++openDialogs;
        lastFilter = std::string(filter);
        return next(openAnswers);
    }

    std::optional<std::filesystem::path> GetSaveFolderItem(std::string_view filter,
                                                           std::string_view defaultName) override {
        ++saveDialogs;
        lastFilter = std::string(filter);
        lastDefaultName = std::string(defaultName);
        return next(saveAnswers);
    }

    void Quit(int exitCode) override { quits.push_back(exitCode); }

private:
    std::optional<std::filesystem::path>
    next(std::deque<std::optional<std::filesystem::path>>& answers) {
        if (answers.empty()) {
            ++unscriptedDialogs;
            return std::nullopt;
        }
        std::optional<std::filesystem::path> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace plinmark
