#include "KeyboardCommands.h"

#include <array>
#include <utility>

#include "CommandCode.h"
#include "CommandContext.h"

namespace Tambo {

using platform::KeyboardRecord;
using platform::KEYEVENTF_EXTENDEDKEY;
using platform::KEYEVENTF_KEYUP;
using platform::KEYEVENTF_SCANCODE;

namespace {

constexpr std::uint32_t kEnterVirtualKey = 13;

KeyboardRecord MakeKeyRecord(const CommandContext& context, std::uint32_t vk) {
    return KeyboardRecord{static_cast<std::uint16_t>(vk), context.ScanCode(vk), 0};
}

KeyboardRecord WithFlags(KeyboardRecord record, std::uint32_t flags) {
    record.flags = flags;
    return record;
}

void SendOne(const CommandContext& context, const KeyboardRecord& record) {
    const std::array<platform::InputRecord, 1> records{record};
    context.Send(records);
}

std::u16string KeyPressDescription(const CommandContext& context, std::uint32_t vk) {
    return u"Key Press: '" + context.keyNames.Name(vk) + u"'";
}

}  // namespace

std::u16string DualKeyDescription(const CommandContext& context, std::uint32_t first,
                                  std::uint32_t second) {
    return u"Dual Key: " + context.keyNames.Name(first) + u" + " + context.keyNames.Name(second);
}

// KeyCommand and KeyNoRepeat

KeyCommand::KeyCommand(std::shared_ptr<CommandContext> context, std::uint32_t vk)
    : KeyCommand(std::move(context), vk, u"KC") {}

KeyCommand::KeyCommand(std::shared_ptr<CommandContext> context, std::uint32_t vk,
                       const char16_t* kind)
    : ICommand(std::move(context), CommandCode(kind, {vk})),
      key(MakeKeyRecord(*this->context_, vk)),
      description_(KeyPressDescription(*this->context_, vk)) {}

void KeyCommand::SendKey(std::uint32_t flags) const {
    SendOne(*context_, WithFlags(key, flags));
}

void KeyCommand::Execute() {
    context_->ResetToggle();
    SendKey(0);
    context_->Pause(context_->timings.pressReleaseMs.load());
    SendKey(KEYEVENTF_KEYUP);
}

void KeyCommand::Press() {
    context_->ResetToggle();
    SendKey(0);
}

void KeyCommand::Release() {
    SendKey(KEYEVENTF_KEYUP);
}

KeyNoRepeat::KeyNoRepeat(std::shared_ptr<CommandContext> context, std::uint32_t vk)
    : KeyCommand(std::move(context), vk, u"NR") {}

// EnterCommand

EnterCommand::EnterCommand(std::shared_ptr<CommandContext> context, std::int32_t n)
    : ICommand(std::move(context), CommandCode(u"EC", {n})),
      enter_(MakeKeyRecord(*this->context_, kEnterVirtualKey)) {}

void EnterCommand::SendEnter(std::uint32_t flags) const {
    SendOne(*context_, WithFlags(enter_, flags));
}

void EnterCommand::Execute() {
    context_->ResetToggle();
    SendEnter(KEYEVENTF_SCANCODE);
    context_->Pause(context_->timings.pressReleaseMs.load());
    SendEnter(KEYEVENTF_KEYUP);
}

void EnterCommand::Press() {
    context_->ResetToggle();
    SendEnter(KEYEVENTF_SCANCODE);
}

void EnterCommand::Release() {
    SendEnter(KEYEVENTF_KEYUP);
}

// DownKey and UpKey

DownKey::DownKey(std::shared_ptr<CommandContext> context, std::uint32_t vk)
    : ICommand(std::move(context), CommandCode(u"DK", {vk})),
      key(MakeKeyRecord(*this->context_, vk)),
      description_(u"Realtime Key: '" + this->context_->keyNames.Name(vk) + u"'") {}

void DownKey::Execute() {
    SendOne(*context_, WithFlags(key, KEYEVENTF_EXTENDEDKEY));
}

UpKey::UpKey(std::shared_ptr<CommandContext> context, std::uint32_t vk)
    : ICommand(std::move(context), CommandCode(u"UK", {vk})),
      key(MakeKeyRecord(*this->context_, vk)) {}

void UpKey::Execute() {
    context_->ResetToggle();
    SendOne(*context_, WithFlags(key, KEYEVENTF_KEYUP));
    context_->Pause(kPauseMs);
}

// DualKey

DualKey::DualKey(std::shared_ptr<CommandContext> context, std::uint32_t first, std::uint32_t second)
    : ICommand(std::move(context), CommandCode(u"DU", {first, second})),
      first(MakeKeyRecord(*this->context_, first)),
      second(MakeKeyRecord(*this->context_, second)),
      description_(DualKeyDescription(*this->context_, first, second)) {}

void DualKey::SendDowns() const {
    const std::array<platform::InputRecord, 2> downs{WithFlags(first, KEYEVENTF_EXTENDEDKEY),
                                                     WithFlags(second, KEYEVENTF_EXTENDEDKEY)};
    context_->Send(downs);
}

void DualKey::SendUps() const {
    const std::array<platform::InputRecord, 2> ups{WithFlags(first, KEYEVENTF_KEYUP),
                                                   WithFlags(second, KEYEVENTF_KEYUP)};
    context_->Send(ups);
}

void DualKey::Execute() {
    SendDowns();
    context_->Pause(context_->timings.pressReleaseMs.load());
    SendUps();
}

void DualKey::Press() {
    context_->ResetToggle();
    SendDowns();
}

void DualKey::Release() {
    SendUps();
}

}  // namespace Tambo
