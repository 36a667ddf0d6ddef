#include "tests/support/window_fixture.hpp"

#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>

namespace plinmark::test {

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
    return QTest::qWaitForWindowActive(&window) &&
           QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; });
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
