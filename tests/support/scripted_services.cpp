/*
 * Records each message box and quit, and answers open and save dialogs from their queues through
 * next. Each dialog also counts itself and notes the filter it was asked with, and for save the
 * default name too.
 */
#include "tests/support/scripted_services.hpp"

namespace plinmark::test {

void ScriptedServices::MessageDialogShow(const std::string& text) {
    messages.push_back(text);
}

ScriptedServices::Answer ScriptedServices::GetOpenFolderItem(std::string_view filter) {
    ++openDialogs;
    lastFilter = std::string(filter);
    return next(openAnswers);
}

ScriptedServices::Answer ScriptedServices::GetSaveFolderItem(std::string_view filter,
                                                             std::string_view defaultName) {
    ++saveDialogs;
    lastFilter = std::string(filter);
    lastDefaultName = std::string(defaultName);
    return next(saveAnswers);
}

void ScriptedServices::Quit(int exitCode) {
    quits.push_back(exitCode);
}

// Pops the front answer, so queued answers come out in the order they were pushed. An empty queue
// counts an unscripted dialog and gives nullopt, which the caller sees as a cancelled dialog.
ScriptedServices::Answer ScriptedServices::next(std::deque<Answer>& answers) {
    if (answers.empty()) {
        ++unscriptedDialogs;
        return std::nullopt;
    }
    Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace plinmark::test
