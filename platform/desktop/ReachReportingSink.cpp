#include "ReachReportingSink.h"

#include <mutex>
#include <utility>

namespace platform_desktop {
namespace {

class ReachReportingSink final : public Tambo::platform::InputSink {
public:
    ReachReportingSink(std::shared_ptr<InputSink> inner,
                       std::function<std::optional<std::string>()> whyNot,
                       InputReachChanged changed)
        : inner_(std::move(inner)), whyNot_(std::move(whyNot)), changed_(std::move(changed)) {}

    // The answer is asked and told under one lock, so the changes are told in order.
    void Send(std::span<const Tambo::platform::InputRecord> records) override {
        {
            std::lock_guard lock(mutex_);
            std::optional<std::string> now = whyNot_();
            if (now != last_) {
                last_ = std::move(now);
                changed_(last_);
            }
        }
        inner_->Send(records);
    }

    std::uint16_t ScanCodeForVirtualKey(std::uint32_t virtualKey) const override {
        return inner_->ScanCodeForVirtualKey(virtualKey);
    }
    int ScreenWidth() const override { return inner_->ScreenWidth(); }
    int ScreenHeight() const override { return inner_->ScreenHeight(); }

private:
    const std::shared_ptr<InputSink> inner_;
    const std::function<std::optional<std::string>()> whyNot_;
    const InputReachChanged changed_;
    std::mutex mutex_;  // guards last_ and orders the calls of changed_
    std::optional<std::string> last_;
};

}  // namespace

std::shared_ptr<Tambo::platform::InputSink> MakeReachReportingSink(
    std::shared_ptr<Tambo::platform::InputSink> inner,
    std::function<std::optional<std::string>()> whyNot, InputReachChanged changed) {
    return std::make_shared<ReachReportingSink>(std::move(inner), std::move(whyNot),
                                                std::move(changed));
}

}  // namespace platform_desktop
