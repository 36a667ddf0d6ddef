// The main window opened and active for a test, with scripted services and a scratch
// folder of its own.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/scratch_folder.hpp"
#include "tests/support/window_fixture.hpp"
#include "ui/main_window.hpp"

namespace plinmark {

// The scratch folder goes after the windows have closed.
class MainWindowTest : public test::WidgetTest, protected test::ScratchFolder {
protected:
    void SetUp() override {
        window = &ImplicitInstance<winMain>();
        test::activate(*window);
    }

    winMain* window = nullptr;
};

} // namespace plinmark
