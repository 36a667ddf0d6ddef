// Shared set-up of the window tests: scripted modal services for the test's lifetime, and
// every window closed and destroyed at its end, so that each test starts with none open.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/services.hpp"
#include "platform/text.hpp"
#include "tests/gui/scripted_services.hpp"

namespace plinmark {

// A text as a text area gives it back: its line breaks are the area's own "\n", whatever
// the platform's line ending.
inline std::string AsShown(std::string_view text) {
    std::string shown;
    const std::vector<std::string> lines = Split(text, EndOfLine);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        shown += (i == 0 ? "" : "\n") + lines[i];
    }
    return shown;
}

// Runs the deletions that closed windows (deleted on close) have queued.
inline void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

inline void CloseAllWindows() {
    std::vector<QPointer<QWidget>> open;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        open.emplace_back(widget);
    }
    for (const QPointer<QWidget>& widget : open) {
        if (!widget.isNull() && widget->parentWidget() == nullptr) {
            widget->close();
        }
    }
    FlushDeletes();
}

class WindowsTest : public ::testing::Test {
protected:
    void TearDown() override { CloseAllWindows(); }

    ScriptedServices services;

private:
    ScopedGuiServices m_scope{services};
};

} // namespace plinmark
