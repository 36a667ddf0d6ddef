#include "platform/gui/services.hpp"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "platform/gui/qt_text.hpp"
#include "platform/gui/window.hpp"

namespace plinmark {

namespace {

QtGuiServices& qtServices() {
    static QtGuiServices services;
    return services;
}

GuiServices* g_services = nullptr;

// Message boxes and file dialogs open over the program's window, centred on it.
QWidget* dialogParent() {
    return OpenerWindow();
}

std::optional<std::filesystem::path> toPath(const QString& chosen) {
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    const QByteArray utf8 = chosen.toUtf8();
    return folderItemFromUtf8(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

} // namespace

void QtGuiServices::MessageDialogShow(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(),
                    QString::fromStdString(text), QMessageBox::Ok, dialogParent());
    box.setTextFormat(Qt::PlainText); // shown as it stands, never read as markup
    box.exec();
}

std::optional<std::filesystem::path> QtGuiServices::GetOpenFolderItem(std::string_view filter) {
    return toPath(QFileDialog::getOpenFileName(dialogParent(), QString(), QString(), toQt(filter)));
}

std::optional<std::filesystem::path>
QtGuiServices::GetSaveFolderItem(std::string_view filter, std::string_view defaultName) {
    // Qt's dialog asks before an existing file is replaced.
    return toPath(
        QFileDialog::getSaveFileName(dialogParent(), QString(), toQt(defaultName), toQt(filter)));
}

void QtGuiServices::Quit(int exitCode) {
    QCoreApplication::exit(exitCode);
}

GuiServices& Services() {
    return g_services != nullptr ? *g_services : qtServices();
}

ScopedGuiServices::ScopedGuiServices(GuiServices& services) : m_previous(g_services) {
    g_services = &services;
}

ScopedGuiServices::~ScopedGuiServices() {
    g_services = m_previous;
}

// Through UTF-8, which a path keeps as it is on POSIX and turns into UTF-16 on Windows. (A
// path made from wide characters goes through the "C" locale on POSIX, and any name
// outside ASCII then fails to convert.)
std::filesystem::path folderItemFromUtf8(std::string_view name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string FolderItemName(const std::filesystem::path& file) {
    const std::u8string name = file.filename().u8string();
    return std::string(name.begin(), name.end());
}

} // namespace plinmark
