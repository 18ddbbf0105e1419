#pragma once

#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "MessageStreams.h"
#include "Pindeckctl.h"

namespace test_support {

// pindeckctl running in this process on a thread of its own, whose output lines the test can
// wait for as they come, and which the test can stop as Ctrl+C would.
class StreamingCli {
public:
    explicit StreamingCli(std::vector<std::string> args)
        : args_(std::move(args)), streams_([this](auto stream, const std::string& line) {
              Add(stream == Pindeck::MessageStreams::Stream::kOut ? out_ : err_, line);
          }) {
        result_ = std::async(std::launch::async, [this] {
            std::vector<const char*> argv{"pindeckctl"};
            for (const std::string& arg : args_) {
                argv.push_back(arg.c_str());
            }
            const storage::Console console = streams_.GetConsole();
            return pindeckctl::Run(static_cast<int>(argv.size()), argv.data(), console.out,
                                   console.err, &stop_);
        });
    }
    ~StreamingCli() {
        stop_.Request();
        if (result_.valid()) {
            result_.wait();
        }
    }

    // Waits until a standard-output line equal to `line` has come; false after the deadline.
    bool WaitForLine(const std::string& line,
                     std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        return WaitFor(out_, line, limit);
    }
    // The same for a line on the error stream.
    bool WaitForErrorLine(const std::string& line,
                          std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        return WaitFor(err_, line, limit);
    }

    // Asks the program to stop (as the first Ctrl+C does) and returns its exit status.
    int Stop() {
        stop_.Request();
        return result_.get();
    }
    int Finish() { return result_.get(); }

    std::vector<std::string> Out() const {
        std::lock_guard lock(mutex_);
        return out_;
    }
    std::string Err() const {
        std::lock_guard lock(mutex_);
        std::string text;
        for (const std::string& line : err_) {
            text += line + "\n";
        }
        return text;
    }

private:
    bool WaitFor(const std::vector<std::string>& lines, const std::string& line,
                 std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        return added_.wait_for(lock, limit, [&] {
            for (const std::string& seen : lines) {
                if (seen == line)
                    return true;
            }
            return false;
        });
    }

    void Add(std::vector<std::string>& lines, const std::string& line) {
        {
            std::lock_guard lock(mutex_);
            lines.push_back(line);
        }
        added_.notify_all();
    }

    const std::vector<std::string> args_;
    mutable std::mutex mutex_;
    std::condition_variable added_;
    std::vector<std::string> out_;
    std::vector<std::string> err_;
    Pindeck::MessageStreams streams_;
    Tambo::platform::StopSignal stop_;
    std::future<int> result_;
};

}  // namespace test_support
