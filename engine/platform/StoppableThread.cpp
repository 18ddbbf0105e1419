#include "StoppableThread.h"

#include <utility>

namespace Tambo {

void StoppableThread::Start(Body body) {
    StopAndJoin();
    stop_ = std::make_unique<platform::StopSignal>();
    thread_ = std::thread([body = std::move(body), stop = stop_.get()] { body(*stop); });
}

void StoppableThread::StopAndJoin() {
    if (thread_.joinable()) {
        stop_->Request();
        thread_.join();
    }
}

}  // namespace Tambo
