#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "storage/DataFile.h"

namespace Tambo {

// Writes data files on a worker thread of its own, one after another, so that the thread that
// saves (the user interface) never waits for the disk. The text is made by the caller, so each
// write is a snapshot of the moment it was asked for. For each file only the newest text waiting
// to be written is written: an older one that has not started yet is dropped, and only the
// newest's callback is called. Every write replaces its file atomically.
//
// Thread safety: every operation may be called from any thread; callbacks run on the worker
// thread, one at a time, in the order the writes finish.
class SerialFileWriter {
public:
    using Done = std::function<void(const storage::WriteResult&)>;

    SerialFileWriter() = default;
    // Writes what is still waiting, then ends the worker.
    ~SerialFileWriter();
    SerialFileWriter(const SerialFileWriter&) = delete;
    SerialFileWriter& operator=(const SerialFileWriter&) = delete;

    void Write(std::shared_ptr<const storage::DataFile> file, std::string text, Done done = {});
    // Waits until every write asked for before has finished.
    void Flush();

private:
    struct Job {
        std::shared_ptr<const storage::DataFile> file;
        std::string text;
        Done done;
    };

    void StartWorkerLocked();
    void WriteUntilStopped();

    std::mutex mutex_;
    // A plain condition variable and a flag rather than a wait on a jthread's stop token: with
    // mingw-w64's libstdc++ and winpthreads that wait was seen to miss the stop request now and
    // then, and the destructor hung in join.
    std::condition_variable jobAdded_;
    bool stopping_ = false;
    std::condition_variable idle_;
    std::deque<std::filesystem::path> order_;    // files waiting, oldest first
    std::map<std::filesystem::path, Job> jobs_;  // the newest text waiting for each file
    bool writing_ = false;
    std::thread worker_;  // started by the first write, ended by the destructor
};

}  // namespace Tambo
