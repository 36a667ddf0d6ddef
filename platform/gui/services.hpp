// The toolkit's modal services: message box, file dialogs and quitting. Windows reach
// them only through Services(), so that tests can put a scripted fake in their place.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plinmark {

class GuiServices {
public:
    virtual ~GuiServices() = default;
    // A modal box with one text; returns once the user dismisses it.
    virtual void MessageDialogShow(const std::string& text) = 0;
    // The open-file dialog; filter "" lets every file be chosen. nullopt when cancelled.
    virtual std::optional<std::filesystem::path> GetOpenFolderItem(std::string_view filter) = 0;
    // The save-file dialog; it asks before an existing file is replaced. nullopt when
    // cancelled.
    virtual std::optional<std::filesystem::path>
    GetSaveFolderItem(std::string_view filter, std::string_view defaultName) = 0;
    // Ends the application's event loop with exitCode; the caller goes no further.
    virtual void Quit(int exitCode) = 0;
};

// The Qt implementation: QMessageBox, QFileDialog and QCoreApplication::exit. The box and
// the dialogs open over the program's window (OpenerWindow), also when none is active.
class QtGuiServices final : public GuiServices {
public:
    void MessageDialogShow(const std::string& text) override;
    std::optional<std::filesystem::path> GetOpenFolderItem(std::string_view filter) override;
    std::optional<std::filesystem::path> GetSaveFolderItem(std::string_view filter,
                                                           std::string_view defaultName) override;
    void Quit(int exitCode) override;
};

// The services in use: QtGuiServices unless a ScopedGuiServices is alive.
GuiServices& Services();

// Puts other services in place for its lifetime (tests); restores the previous ones.
class ScopedGuiServices {
public:
    explicit ScopedGuiServices(GuiServices& services);
    ~ScopedGuiServices();
    ScopedGuiServices(const ScopedGuiServices&) = delete;
    ScopedGuiServices& operator=(const ScopedGuiServices&) = delete;

private:
    GuiServices* m_previous;
};

// A file's name without its folder, UTF-8.
std::string FolderItemName(const std::filesystem::path& file);

// The file named by a dialog's answer, given as UTF-8: any name the file system can hold,
// letters outside ASCII included.
std::filesystem::path folderItemFromUtf8(std::string_view name);

} // namespace plinmark
