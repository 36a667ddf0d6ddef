// The main window opened and active for a test, with scripted services and a scratch
// folder of its own.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/window_fixture.hpp"
#include "ui/main_window.hpp"

namespace plinmark {

class MainWindowTest : public test::WidgetTest {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A random part keeps runs of several builds at once out of each other's files.
        std::random_device random;
        folder = std::filesystem::temp_directory_path() /
                 (std::string("plinmark-") + info->test_suite_name() + "-" + info->name() + "-" +
                  std::to_string(random()));
        std::filesystem::create_directories(folder);
        window = &ImplicitInstance<winMain>();
        test::activate(*window);
    }

    void TearDown() override {
        test::WidgetTest::TearDown();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path writeFile(const std::string& name, const std::string& content) {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder;
    winMain* window = nullptr;
};

} // namespace plinmark
