// The Qt services on Qt's own dialogs: the message box's text and the file dialogs' answers.
#include <filesystem>
#include <optional>
#include <string>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/gui/services.hpp"
#include "tests/support/window_fixture.hpp"

namespace plinmark {
namespace {

// Chooses path in the next file dialog and accepts it, as the Open or Save button does.
[[nodiscard]] test::ModalWatch answerDialogWith(const QString& path) {
    return test::whenModalIsUp<QFileDialog>([path](QFileDialog& dialog) {
        // The dialog leaves its name field as typed while that field has the focus.
        if (QWidget* focused = QApplication::focusWidget()) {
            focused->clearFocus();
        }
        dialog.selectFile(path);
        static_cast<QDialog&>(dialog).accept(); // QFileDialog's own accept is protected
    });
}

// Regression: a message that looked like markup was shown as markup, not as its text.
TEST(QtGuiServicesMessageBox, ShowsTheTextAsItStands) {
    const std::string text = "Cannot read \"<b>survey</b>.csv\": denied & more (13).";
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    const auto watch = test::whenModalIsUp<QMessageBox>([&](QMessageBox& box) {
        shown = box.text();
        format = box.textFormat();
        box.close();
    });
    QtGuiServices().MessageDialogShow(text);
    EXPECT_EQ(shown.toStdString(), text);
    EXPECT_EQ(format, Qt::PlainText);
}

// Regression: a name outside ASCII made the dialogs' answer throw on POSIX, so such a file
// could not be chosen at all.
TEST(QtGuiServicesDialogs, AnswerFilesWhoseNamesAreNotAscii) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString input = folder.filePath(QString::fromUtf8("S\u00fcd \u00d6lweg.csv"));
    QFile(input).open(QIODevice::WriteOnly);
    const QString output = folder.filePath(QString::fromUtf8("R\u00e9sultats.csv"));
    QtGuiServices services;

    const auto openAnswer = answerDialogWith(input);
    const std::optional<std::filesystem::path> opened = services.GetOpenFolderItem("");
    ASSERT_TRUE(opened);
    EXPECT_EQ(FolderItemName(*opened), "S\u00fcd \u00d6lweg.csv");
    EXPECT_TRUE(std::filesystem::exists(*opened));

    const auto saveAnswer = answerDialogWith(output);
    const std::optional<std::filesystem::path> saved = services.GetSaveFolderItem("", "");
    ASSERT_TRUE(saved);
    EXPECT_EQ(FolderItemName(*saved), "R\u00e9sultats.csv");
    EXPECT_EQ(saved->parent_path(), opened->parent_path());
}

} // namespace
} // namespace plinmark
