#include "tests/support/window_fixture.hpp"

#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QTest>

namespace plinmark::test {

void handlePostedEvents() {
    bool reached = false;
    QObject marker; // its posted call is dropped with it, should the wait end first
    QMetaObject::invokeMethod(
        &marker, [&reached] { reached = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(waitFor([&reached] { return reached; }))
        << "the events posted so far were not handled within " << kWaitLimit.count() << " ms";
}

ModalWatch::ModalWatch(std::string what, std::function<bool(QWidget&)> take)
    : m_what(std::move(what)), m_take(std::move(take)) {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
    m_since.start();
    m_timer.start(10);
}

void ModalWatch::look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (m_answered.isNull() && modal != nullptr && m_take(*modal)) {
        m_answered = modal;
    }
    if (!m_answered.isNull() && !m_answered->isVisible()) {
        m_timer.stop(); // answered and closed
    } else if (m_since.hasExpired(kWaitLimit.count())) {
        m_timer.stop();
        if (m_answered.isNull()) {
            ADD_FAILURE() << "no modal " << m_what << " came up within " << kWaitLimit.count()
                          << " ms";
        } else {
            ADD_FAILURE() << "the answered " << m_what << " was still open after "
                          << kWaitLimit.count() << " ms";
        }
        if (modal != nullptr) {
            modal->close();
        }
    }
}

void deleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void closeAllWindows() {
    // Closing one window may delete others (those opened over it), so each is watched.
    // Windows with a parent go with their parent; Qt's own helper windows (a pop-up's
    // list) are left to their widget.
    std::vector<QPointer<QWidget>> open;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        open.emplace_back(widget);
    }
    for (const QPointer<QWidget>& widget : open) {
        if (!widget.isNull() && widget->parentWidget() == nullptr) {
            widget->close();
        }
    }
    deleteClosedWindows();
}

bool waitUntilActive(QWidget& window) {
    return QTest::qWaitForWindowActive(&window, static_cast<int>(kWaitLimit.count())) &&
           waitFor([&] { return QApplication::activeWindow() == &window; });
}

void activate(QWidget& window) {
    window.activateWindow();
    EXPECT_TRUE(waitUntilActive(window)) << window.objectName().toStdString();
}

void pick(PopupMenu& popup, std::string_view text) {
    for (int row = 0; row < popup.ListCount(); ++row) {
        if (popup.List(row) == text) {
            popup.ListIndex(row);
            return;
        }
    }
    ADD_FAILURE() << "no row " << text << " in " << popup.Name();
}

} // namespace plinmark::test
