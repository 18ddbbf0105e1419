#pragma once

#include <chrono>
#include <thread>

namespace test_support {

// Waits until `condition` holds, checking it every few milliseconds; false when it still does
// not after `limit`. The limit is generous: it only ends a test that would otherwise hang.
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace test_support
