#include "MouseCommands.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "CommandCode.h"
#include "CommandContext.h"
#include "platform/AbsoluteGrid.h"
#include "platform/Text.h"

namespace Tambo {

using platform::MOUSEEVENTF_ABSOLUTE;
using platform::MOUSEEVENTF_LEFTDOWN;
using platform::MOUSEEVENTF_LEFTUP;
using platform::MOUSEEVENTF_MOVE;
using platform::MOUSEEVENTF_RIGHTDOWN;
using platform::MOUSEEVENTF_RIGHTUP;
using platform::MouseRecord;

namespace {

void SendOne(const CommandContext& context, const MouseRecord& record) {
    const std::array<platform::InputRecord, 1> records{record};
    context.Send(records);
}

MouseRecord ButtonRecord(std::uint32_t flags) {
    return MouseRecord{0, 0, flags};
}

MouseRecord AbsoluteMove(float widthMinusOne, float heightMinusOne, ScreenPoint point) {
    return MouseRecord{AbsoluteGridCoordinate(widthMinusOne, point.x),
                       AbsoluteGridCoordinate(heightMinusOne, point.y),
                       MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE};
}

float SizeMinusOne(int size) {
    return static_cast<float>(size - 1);
}

}  // namespace

// SimpleClick and RightClick

SimpleClick::SimpleClick(std::shared_ptr<CommandContext> context)
    : ICommand(std::move(context), u"SC") {}

void SimpleClick::Execute() {
    SendOne(*context_, ButtonRecord(MOUSEEVENTF_LEFTDOWN));
    context_->Pause(kPauseMs);
    SendOne(*context_, ButtonRecord(MOUSEEVENTF_LEFTUP));
}

void SimpleClick::Press() {
    SendOne(*context_, ButtonRecord(MOUSEEVENTF_LEFTDOWN));
}

void SimpleClick::Release() {
    SendOne(*context_, ButtonRecord(MOUSEEVENTF_LEFTUP));
}

RightClick::RightClick(std::shared_ptr<CommandContext> context)
    : ICommand(std::move(context), u"RC") {}

void RightClick::Execute() {
    context_->ResetToggle();
    SendOne(*context_, ButtonRecord(MOUSEEVENTF_RIGHTDOWN));
    context_->Pause(kPauseMs);
    SendOne(*context_, ButtonRecord(MOUSEEVENTF_RIGHTUP));
}

void RightClick::Press() {
    context_->ResetToggle();
    SendOne(*context_, ButtonRecord(MOUSEEVENTF_RIGHTDOWN));
}

void RightClick::Release() {
    SendOne(*context_, ButtonRecord(MOUSEEVENTF_RIGHTUP));
}

// MouseCommand

MouseCommand::MouseCommand(std::shared_ptr<CommandContext> context, std::int32_t button,
                           std::int32_t x, std::int32_t y)
    : ICommand(std::move(context), CommandCode(u"MC", {button, x, y})),
      move_(AbsoluteMove(SizeMinusOne(this->context_->ScreenWidth()),
                         SizeMinusOne(this->context_->ScreenHeight()), ScreenPoint{x, y})),
      down_(ButtonRecord(button == kRightButton ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN)),
      up_(ButtonRecord(button == kRightButton ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP)),
      description_((button == kRightButton ? u"Mouse Right Click. X:" : u"Mouse Left Click. X:") +
                   DecimalText(x) + u", Y:" + DecimalText(y)) {}

void MouseCommand::SendRecord(const MouseRecord& record) const {
    SendOne(*context_, record);
}

void MouseCommand::Execute() {
    context_->ResetToggle();
    SendRecord(move_);
    SendRecord(down_);
    context_->Pause(context_->timings.pressReleaseMs.load());
    SendRecord(up_);
}

void MouseCommand::Press() {
    context_->ResetToggle();
    SendRecord(move_);
    SendRecord(down_);
}

void MouseCommand::Release() {
    SendRecord(up_);
}

// MouseDown and MouseUp

MouseDown::MouseDown(std::shared_ptr<CommandContext> context)
    : ICommand(std::move(context), u"MD") {}

void MouseDown::Execute() {
    SendOne(*context_, ButtonRecord(MOUSEEVENTF_LEFTDOWN));
}

MouseUp::MouseUp(std::shared_ptr<CommandContext> context) : ICommand(std::move(context), u"MU") {}

void MouseUp::Execute() {
    SendOne(*context_, ButtonRecord(MOUSEEVENTF_LEFTUP));
}

// MouseSlide

namespace {

constexpr double kSlideShareOfHeight = 0.013;

const char16_t* DirectionWord(std::int32_t dir) {
    switch (dir) {
        case MouseSlide::kUp:
            return u"UP";
        case MouseSlide::kDown:
            return u"DOWN";
        case MouseSlide::kLeft:
            return u"LEFT";
        case MouseSlide::kRight:
            return u"RIGHT";
        default:
            return u"";
    }
}

MouseRecord SlideRecord(std::int32_t dir, std::int32_t step) {
    switch (dir) {
        case MouseSlide::kUp:
            return MouseRecord{0, -step, MOUSEEVENTF_MOVE};
        case MouseSlide::kDown:
            return MouseRecord{0, step, MOUSEEVENTF_MOVE};
        case MouseSlide::kLeft:
            return MouseRecord{-step, 0, MOUSEEVENTF_MOVE};
        case MouseSlide::kRight:
            return MouseRecord{step, 0, MOUSEEVENTF_MOVE};
        default:
            return MouseRecord{0, 0, MOUSEEVENTF_MOVE};
    }
}

}  // namespace

MouseSlide::MouseSlide(std::shared_ptr<CommandContext> context, std::int32_t dir)
    : ICommand(std::move(context), CommandCode(u"MS", {dir})),
      knownDirection_(dir >= kUp && dir <= kRight),
      slide_(SlideRecord(
          dir, static_cast<std::int32_t>(this->context_->ScreenHeight() * kSlideShareOfHeight))),
      description_(std::u16string(u"Move Mouse ") + DirectionWord(dir)) {}

// An unknown direction moves nothing, so it sends nothing either.
void MouseSlide::Execute() {
    if (knownDirection_) {
        SendOne(*context_, slide_);
    }
}

void MouseSlide::Press() {
    Execute();
}

// MouseToggle

namespace {

std::u16string ToggleCode(const std::vector<ScreenPoint>& points) {
    std::u16string code = u"MT";
    for (const ScreenPoint& point : points) {
        code += u' ' + DecimalText(point.x) + u' ' + DecimalText(point.y);
    }
    return code;
}

std::u16string ToggleDescription(const std::vector<ScreenPoint>& points) {
    std::u16string text = u"Mouse Toggle Locations: \n";
    for (const ScreenPoint& point : points) {
        text += u"\t< X: " + DecimalText(point.x) + u" , Y: " + DecimalText(point.y) + u" >\n";
    }
    return text;
}

}  // namespace

MouseToggle::MouseToggle(std::shared_ptr<CommandContext> context, std::vector<ScreenPoint> points)
    : ICommand(std::move(context), ToggleCode(points)),
      points_(std::move(points)),
      widthMinusOne_(SizeMinusOne(this->context_->ScreenWidth())),
      heightMinusOne_(SizeMinusOne(this->context_->ScreenHeight())),
      description_(ToggleDescription(this->points_)) {}

// A toggle without points has nowhere to go: it sends nothing and does not pause.
void MouseToggle::Execute() {
    if (points_.empty()) {
        return;
    }
    Step();
    context_->Pause(kPauseMs);
}

void MouseToggle::Press() {
    Execute();
}

void MouseToggle::Step() {
    std::int32_t index = context_->toggleIndex.load();
    if (static_cast<std::uint64_t>(static_cast<std::int64_t>(index)) > points_.size() - 1) {
        index = 0;
    }
    context_->toggleIndex.store(index + 1);
    SendOne(*context_, AbsoluteMove(widthMinusOne_, heightMinusOne_, points_[index]));
}

}  // namespace Tambo
