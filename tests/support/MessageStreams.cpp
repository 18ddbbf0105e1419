#include "MessageStreams.h"

#include <mutex>
#include <streambuf>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Pindeck {

// Collects characters until a line end, then hands the line to the sink. Each thread assembles
// its own line, so the messages of a load and of a save worker never mix within a line.
class MessageStreams::LineBuffer final : public std::streambuf {
public:
    LineBuffer(Stream stream, Sink sink) : stream_(stream), sink_(std::move(sink)) {}
    ~LineBuffer() override {
        for (const auto& [thread, line] : lines_) {
            if (!line.empty()) {
                sink_(stream_, line);
            }
        }
    }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        const char character = traits_type::to_char_type(c);
        Append(&character, 1);
        return c;
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override {
        Append(text, count);
        return count;
    }

private:
    void Append(const char* text, std::streamsize count) {
        std::vector<std::string> complete;
        {
            std::lock_guard lock(mutex_);
            std::string& line = lines_[std::this_thread::get_id()];
            for (std::streamsize i = 0; i < count; ++i) {
                if (text[i] == '\n') {
                    complete.push_back(std::move(line));
                    line.clear();
                } else {
                    line += text[i];
                }
            }
        }
        for (const std::string& line : complete) {
            sink_(stream_, line);
        }
    }

    const Stream stream_;
    const Sink sink_;
    std::mutex mutex_;
    std::unordered_map<std::thread::id, std::string> lines_;
};

MessageStreams::MessageStreams(Sink sink)
    : outBuffer_(std::make_unique<LineBuffer>(Stream::kOut, sink)),
      errBuffer_(std::make_unique<LineBuffer>(Stream::kErr, sink)),
      out_(outBuffer_.get()),
      err_(errBuffer_.get()) {}

MessageStreams::~MessageStreams() = default;

}  // namespace Pindeck
