#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "ScopedEnvironment.h"
#include "SwayDesktop.h"
#include "TempFolder.h"
#include "WaitUntil.h"

namespace e2e {

// A fixture on a sway test bed of its own, with this process's environment pointing at it
// (WAYLAND_DISPLAY, DISPLAY, SWAYSOCK), so the code under test finds it as on a sway desktop. A
// test bed that cannot start fails the test: the test bed's packages are part of the set-up.
class SwayTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        desktop = SwayDesktop::Start(whyNot, KeyboardLayout());
        ASSERT_TRUE(desktop) << whyNot;
        wayland = std::make_unique<ScopedEnvironment>("WAYLAND_DISPLAY",
                                                      desktop->WaylandDisplay().c_str());
        x = std::make_unique<ScopedEnvironment>("DISPLAY", desktop->XDisplay().c_str());
        sway = std::make_unique<ScopedEnvironment>("SWAYSOCK", desktop->SwaySocket().c_str());
        backend = std::make_unique<ScopedEnvironment>("PINDECK_BACKEND", nullptr);
    }

    // The layout of the test bed's own keyboard, which stands for the user's.
    virtual const char* KeyboardLayout() const { return "us"; }

    // What has been typed into the program writing `file`, once it is `expected` (or whatever
    // it is when the deadline passes).
    static std::string TypedOnceItIs(const std::filesystem::path& file,
                                     const std::string& expected) {
        std::string typed;
        test_support::WaitUntil(
            [&] {
                std::ifstream in(file, std::ios::binary);
                typed.assign(std::istreambuf_iterator<char>(in), {});
                return typed == expected;
            },
            std::chrono::seconds(20));
        return typed;
    }

    std::unique_ptr<SwayDesktop> desktop;
    std::unique_ptr<ScopedEnvironment> wayland;
    std::unique_ptr<ScopedEnvironment> x;
    std::unique_ptr<ScopedEnvironment> sway;
    std::unique_ptr<ScopedEnvironment> backend;
    test_support::TempFolder folder;
};

}  // namespace e2e
