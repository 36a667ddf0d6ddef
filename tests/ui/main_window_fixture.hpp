// The main window opened for a test, with scripted services and a scratch folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <string_view>

#include "tests/ui/windows_fixture.hpp"
#include "ui/main_window.hpp"

namespace plinmark {

// Selects the row with this text, as a user's pick would; fails the test if there is none.
inline void Pick(PopupMenu& popup, std::string_view text) {
    for (int row = 0; row < popup.ListCount(); ++row) {
        if (popup.List(row) == text) {
            popup.ListIndex(row);
            return;
        }
    }
    ADD_FAILURE() << "no row " << text << " in " << popup.Name();
}

class MainWindowTest : public WindowsTest {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 (std::string("plinmark-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        window = &ImplicitInstance<winMain>();
    }

    void TearDown() override {
        WindowsTest::TearDown();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path WriteFile(const std::string& name, const std::string& content) {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
    winMain* window = nullptr;
};

} // namespace plinmark
