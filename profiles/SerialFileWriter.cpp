#include "SerialFileWriter.h"

#include <exception>
#include <utility>

#include "engine/platform/ThreadName.h"

namespace Tambo {
namespace {

// A write that reports instead of throwing: nothing may escape the worker thread.
storage::WriteResult WriteReporting(const storage::DataFile& file, const std::string& text) {
    try {
        return file.Write(text);
    } catch (const std::exception& exception) {
        return {storage::WriteResult::kWriteFailed, exception.what()};
    }
}

}  // namespace

SerialFileWriter::~SerialFileWriter() {
    Flush();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    jobAdded_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void SerialFileWriter::Write(std::shared_ptr<const storage::DataFile> file, std::string text,
                             Done done) {
    std::filesystem::path path = file->Path();
    {
        std::lock_guard lock(mutex_);
        const auto [job, added] =
            jobs_.insert_or_assign(path, Job{std::move(file), std::move(text), std::move(done)});
        if (added) {
            order_.push_back(std::move(path));
        }
        StartWorkerLocked();
    }
    jobAdded_.notify_one();
}

void SerialFileWriter::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return order_.empty() && !writing_; });
}

void SerialFileWriter::StartWorkerLocked() {
    if (!worker_.joinable()) {
        worker_ = std::thread([this] { WriteUntilStopped(); });
    }
}

void SerialFileWriter::WriteUntilStopped() {
    NameThisThread("pindeck-save");
    std::unique_lock lock(mutex_);
    while (true) {
        // A stop request still lets every waiting write finish first.
        jobAdded_.wait(lock, [this] { return stopping_ || !order_.empty(); });
        if (order_.empty()) {
            return;
        }
        const std::filesystem::path path = std::move(order_.front());
        order_.pop_front();
        Job job = std::move(jobs_.at(path));
        jobs_.erase(path);
        writing_ = true;
        lock.unlock();

        const storage::WriteResult result = WriteReporting(*job.file, job.text);
        if (job.done) {
            job.done(result);
        }

        lock.lock();
        writing_ = false;
        idle_.notify_all();
    }
}

}  // namespace Tambo
