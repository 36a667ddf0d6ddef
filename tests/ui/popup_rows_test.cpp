// The main window's pop-ups at their design widths: every row shows whole when selected.
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "tests/ui/main_window_fixture.hpp"

namespace plinmark {
namespace {

// The room a closed pop-up gives the text of its selected row: the style's edit field, less
// the pixel that the style leaves free on either side of the text.
int textRoom(const PopupMenu& popup) {
    QStyleOptionComboBox option;
    option.initFrom(&popup);
    option.editable = popup.isEditable();
    option.frame = popup.hasFrame();
    const QRect field = popup.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, &popup);
    return field.width() - 2;
}

using MainWindowPopups = MainWindowTest;

// Regression: "Trempealeau" lost its last letter in both county pop-ups (95 wide).
TEST_F(MainWindowPopups, EveryRowOfEveryPopupFitsItsRoom) {
    std::set<std::string> measured;
    // Each system on both sides in turn, so that every pop-up is shown at some point.
    for (int system = 0; system < window->popFrSys().ListCount(); ++system) {
        window->popFrSys().ListIndex(system);
        window->popToSys().ListIndex(system);
        for (RectControl* control : window->Controls()) {
            auto* popup = dynamic_cast<PopupMenu*>(control);
            if (popup == nullptr || !popup->isVisible()) {
                continue;
            }
            measured.insert(popup->Name());
            const QFontMetrics metrics(popup->font());
            const int room = textRoom(*popup);
            for (int row = 0; row < popup->ListCount(); ++row) {
                EXPECT_LE(metrics.horizontalAdvance(popup->itemText(row)), room)
                    << popup->Name() << ": " << popup->List(row);
            }
        }
    }
    EXPECT_EQ(measured.size(), 11u); // every pop-up of the window
}

} // namespace
} // namespace plinmark
