// What the widget suites share: the fixture that scripts the modal services and leaves no
// window behind, and the user's moves that the tests repeat.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/gui/controls.hpp"
#include "platform/gui/services.hpp"
#include "tests/support/scripted_services.hpp"

namespace plinmark::test {

// How long a widget test waits for an event before it fails: far above what any event here
// takes on a loaded machine under the sanitizers, and far below the time limit of a test.
inline constexpr std::chrono::milliseconds kWaitLimit{10000};

// Runs the event loop until condition holds; false when it still does not after kWaitLimit.
template <class Condition> [[nodiscard]] bool waitFor(Condition condition) {
    return QTest::qWaitFor(condition, static_cast<int>(kWaitLimit.count()));
}

// Runs the event loop until every event posted so far has been handled, for a test that
// checks that something did not happen: a marker posted now is handled after them. Fails the
// calling test when that takes longer than kWaitLimit.
void handlePostedEvents();

// Looks every 10 ms, from the event loop of a modal window that the test is about to open
// (a message box, a file dialog), for that window, and hands it to answer, which answers and
// closes it as a user would; wanted tells that window from others. The test fails, naming
// what, and the windows are closed, so that the calls that opened them return:
// - at once when another modal window comes up instead, or over the answered one (a message
//   box that the answer brought about), naming that window and its text;
// - when no wanted window has come up, or the answered one is still open, after kWaitLimit
//   (then whatever modal window is up is closed too).
// A modal window already up when the watch begins is not taken for another one. Stops
// looking when it goes out of scope. whenModalIsUp below is the usual way to make one.
class ModalWatch {
public:
    ModalWatch(std::string what, std::function<bool(QWidget&)> wanted,
               std::function<void(QWidget&)> answer);
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

private:
    void look();
    void giveUp(QWidget* modal);

    std::string m_what;
    std::function<bool(QWidget&)> m_wanted;
    std::function<void(QWidget&)> m_answer;
    QPointer<QWidget> m_before;
    bool m_hasAnswered = false;
    QPointer<QWidget> m_answered;
    QElapsedTimer m_since;
    QTimer m_timer;
};

// Hands the next modal window of class T to answer, which must close it (see ModalWatch).
template <class T> [[nodiscard]] ModalWatch whenModalIsUp(std::function<void(T&)> answer) {
    return ModalWatch(
        T::staticMetaObject.className(),
        [](QWidget& modal) { return qobject_cast<T*>(&modal) != nullptr; },
        [answer = std::move(answer)](QWidget& modal) { answer(*qobject_cast<T*>(&modal)); });
}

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
