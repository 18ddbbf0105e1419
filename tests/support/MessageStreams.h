#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "storage/Console.h"

namespace Pindeck {

// The two message streams of the data-file readers and writers, delivering each complete line to
// a sink of the program's choice instead of the terminal: the window shows them. The sink is
// called on the thread that wrote the line (the user-interface thread for loads and synchronous
// writes, the save worker for asynchronous saves), one line at a time, without its line end.
class MessageStreams {
public:
    enum class Stream { kOut, kErr };
    using Sink = std::function<void(Stream stream, const std::string& line)>;

    explicit MessageStreams(Sink sink);
    ~MessageStreams();
    MessageStreams(const MessageStreams&) = delete;
    MessageStreams& operator=(const MessageStreams&) = delete;

    storage::Console GetConsole() { return storage::Console{out_, err_}; }

private:
    class LineBuffer;

    std::unique_ptr<LineBuffer> outBuffer_;
    std::unique_ptr<LineBuffer> errBuffer_;
    std::ostream out_;
    std::ostream err_;
};

}  // namespace Pindeck
