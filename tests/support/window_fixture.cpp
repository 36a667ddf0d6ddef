#include "tests/support/window_fixture.hpp"

#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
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

ModalWatch::ModalWatch(std::string what, std::function<bool(QWidget&)> wanted,
                       std::function<void(QWidget&)> answer)
    : m_what(std::move(what)), m_wanted(std::move(wanted)), m_answer(std::move(answer)),
      m_before(QApplication::activeModalWidget()) {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
    m_since.start();
    m_timer.start(10);
}

void ModalWatch::look() {
    if (m_hasAnswered && (m_answered.isNull() || !m_answered->isVisible())) {
        m_timer.stop(); // answered and closed
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    const bool isNew = modal != nullptr && modal != m_before && modal != m_answered;
    if (isNew && !m_hasAnswered && m_wanted(*modal)) {
        m_hasAnswered = true;
        m_answered = modal;
        // Answered once this call has returned: a modal window that the answer opens runs its
        // event loop inside the answer, and this timer fires there only when it is not in its
        // own call.
        QTimer::singleShot(0, &m_timer, [this, modal = QPointer<QWidget>(modal)] {
            if (!modal.isNull()) {
                m_answer(*modal);
            }
        });
    } else if (isNew) {
        const auto* box = qobject_cast<QMessageBox*>(modal);
        ADD_FAILURE() << "a modal " << modal->metaObject()->className() << " \""
                      << modal->windowTitle().toStdString() << "\" "
                      << (box != nullptr ? "saying \"" + box->text().toStdString() + "\" " : "")
                      << "came up " << (m_hasAnswered ? "over the answered" : "instead of the")
                      << " " << m_what;
        giveUp(modal);
    } else if (m_since.hasExpired(kWaitLimit.count())) {
        if (m_hasAnswered) {
            ADD_FAILURE() << "the answered " << m_what << " was still open after "
                          << kWaitLimit.count() << " ms";
        } else {
            ADD_FAILURE() << "no modal " << m_what << " came up within " << kWaitLimit.count()
                          << " ms";
        }
        giveUp(modal);
    }
}

void ModalWatch::giveUp(QWidget* modal) {
    m_timer.stop();
    // The topmost first, so that the call that opened it returns, then the answered one
    // below it.
    if (modal != nullptr) {
        modal->close();
    }
    if (!m_answered.isNull() && m_answered->isVisible()) {
        m_answered->close();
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
