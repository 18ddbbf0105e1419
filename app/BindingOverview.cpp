#include "BindingOverview.h"

#include <QCoreApplication>

#include "engine/ControllerEvent.h"

namespace Pindeck {
namespace {

QString FromU16(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

QString Tr(const char* text) {
    return QCoreApplication::translate("MainPage", text);
}

}  // namespace

BindingOverview BindingOverview::Of(const std::vector<Tambo::SequencePtr>& sequences, int button,
                                    const std::map<std::int32_t, Tambo::SequencePtr>& holds) {
    BindingOverview shown;
    const auto holdOf = [&holds](std::size_t slot) {
        const auto found = holds.find(static_cast<std::int32_t>(slot));
        return found == holds.end() ? nullptr : found->second;
    };
    if (button == Tambo::UI_Button::kNoSlot) {
        shown.header = Tr("Binding Overview");
        for (std::size_t i = 0; i < sequences.size(); ++i) {
            const QString number = QString::number(i + 1);
            QString line = sequences[i] ? "Button " + number + " <-> " + FromU16(sequences[i]->name)
                                        : "Button " + number + " <-> NO ACTION ";
            if (const Tambo::SequencePtr hold = holdOf(i)) {
                line = line.trimmed() + QString::fromUtf8("  \u00b7  hold: ") + FromU16(hold->name);
            }
            shown.lines << line;
        }
        return shown;
    }
    const bool inProfile = button >= 0 && static_cast<std::size_t>(button) < sequences.size();
    if (inProfile && sequences[button]) {
        shown.header = FromU16(sequences[button]->name);
        for (const Tambo::CommandPtr& command : sequences[button]->commands) {
            shown.lines << FromU16(command->GetDescription());
        }
    } else {
        shown.header = Tr("No Action Assigned");
    }
    if (const Tambo::SequencePtr hold =
            button >= 0 ? holdOf(static_cast<std::size_t>(button)) : nullptr) {
        shown.lines << Tr("On hold: %1").arg(FromU16(hold->name));
    }
    return shown;
}

}  // namespace Pindeck
