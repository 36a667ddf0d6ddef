#include "platform/gui/services.hpp"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace plinmark {

namespace {

QtGuiServices& qtServices() {
    static QtGuiServices services;
    return services;
}

GuiServices* g_services = nullptr;

QWidget* dialogParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return QApplication::activeWindow();
}

std::optional<std::filesystem::path> toPath(const QString& chosen) {
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(chosen.toStdWString());
}

QString toQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void QtGuiServices::MessageDialogShow(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(),
                    QString::fromStdString(text), QMessageBox::Ok, dialogParent());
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

std::string FolderItemName(const std::filesystem::path& file) {
    const std::u8string name = file.filename().u8string();
    return std::string(name.begin(), name.end());
}

} // namespace plinmark
