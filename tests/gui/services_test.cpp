// The Qt services on Qt's own dialogs: the message box's text and the file dialogs' answers.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/gui/services.hpp"

namespace plinmark {
namespace {

// Once a modal window of class T is up, hands it to answer. Gives up after two seconds
// and closes whatever modal window is up, which its caller sees as cancelled.
template <class T> void whenModalIsUp(std::function<void(T&)> answer, int triesLeft = 200) {
    QTimer::singleShot(10, [answer, triesLeft] {
        if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
            answer(*modal);
        } else if (triesLeft > 0) {
            whenModalIsUp<T>(answer, triesLeft - 1);
        } else if (QWidget* other = QApplication::activeModalWidget()) {
            other->close();
        }
    });
}

// Types path into the file dialog's name field and accepts it, as a user does.
void answerDialogWith(const QString& path) {
    whenModalIsUp<QFileDialog>([path](QFileDialog& dialog) {
        if (auto* name = dialog.findChild<QLineEdit*>("fileNameEdit")) {
            name->setText(path);
            static_cast<QDialog&>(dialog).accept(); // as the Open or Save button does
        } else {
            dialog.reject();
        }
    });
}

// Regression: a message that looked like markup was shown as markup, not as its text.
TEST(QtGuiServicesMessageBox, ShowsTheTextAsItStands) {
    const std::string text = "Cannot read \"<b>survey</b>.csv\": denied & more (13).";
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    whenModalIsUp<QMessageBox>([&](QMessageBox& box) {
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

    answerDialogWith(input);
    const std::optional<std::filesystem::path> opened = services.GetOpenFolderItem("");
    ASSERT_TRUE(opened);
    EXPECT_EQ(FolderItemName(*opened), "S\u00fcd \u00d6lweg.csv");
    EXPECT_TRUE(std::filesystem::exists(*opened));

    answerDialogWith(output);
    const std::optional<std::filesystem::path> saved = services.GetSaveFolderItem("", "");
    ASSERT_TRUE(saved);
    EXPECT_EQ(FolderItemName(*saved), "R\u00e9sultats.csv");
    EXPECT_EQ(saved->parent_path(), opened->parent_path());
}

} // namespace
} // namespace plinmark
