// What the widget suites share: the fixture that scripts the modal services and leaves no
// window behind, and the user's moves that the tests repeat.
#pragma once

#include <string_view>

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/gui/controls.hpp"
#include "platform/gui/services.hpp"
#include "tests/support/scripted_services.hpp"

namespace plinmark::test {

// Runs the deletions that closed windows have queued (every window deletes itself when
// closed).
void deleteClosedWindows();

// Closes every window of the program and deletes it.
void closeAllWindows();

// Waits until the widgets too see the window as the active one (QApplication::activeWindow
// and the focus widget can follow the platform's activation a little later). False when it
// does not become active.
[[nodiscard]] bool waitUntilActive(QWidget& window);

// Makes the window the active one, as a user's click on it would, so that keys reach its
// focused control; fails the calling test when it does not become active.
void activate(QWidget& window);

// Selects the row with this text, as a user's pick does (Change is raised); fails the
// calling test when the pop-up has no such row.
void pick(PopupMenu& popup, std::string_view text);

// The open and shown window of class W, or nullptr.
template <class W> W* openWindowOf() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<W*>(widget);
            window != nullptr && window->IsOpen() && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

// How many top-level widgets of class W there are, open or not (until deleted).
template <class W> int countWindowsOf() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        count += dynamic_cast<W*>(widget) != nullptr ? 1 : 0;
    }
    return count;
}

// A widget test: scripted modal services for the test's lifetime, and every window closed
// and deleted at its end, so that each test starts with none open.
class WidgetTest : public ::testing::Test {
protected:
    void TearDown() override { closeAllWindows(); }

    ScriptedServices services;

private:
    ScopedGuiServices m_scope{services};
};

} // namespace plinmark::test
