#include "ProgramEventTexts.h"

#include <QCoreApplication>

namespace Pindeck {

QString RuleProfileMissingText(const RuleProfileMissing& missing) {
    return QCoreApplication::translate("Pindeck",
                                       "The automatic-profile rule for %1 names the profile "
                                       "\"%2\", which no longer exists; the rule is skipped.")
        .arg(QString::fromStdU16String(missing.executable),
             QString::fromStdU16String(missing.profile));
}

QString InputBlockedText(const InputBlockedByProgram& blocked) {
    return QCoreApplication::translate("Pindeck",
                                       "%1 runs as administrator and Pindeck does not, so Windows "
                                       "keeps the box's keys from it. Start Pindeck as "
                                       "administrator too.")
        .arg(QString::fromStdU16String(blocked.executable));
}

QString WindowInFrontUnreachableText() {
    return QCoreApplication::translate("Pindeck",
                                       "The window in front is a Wayland program that Pindeck "
                                       "cannot type into here: on this desktop Pindeck reaches X "
                                       "programs only (through Xwayland).");
}

QString NothingPlayedText(const NothingPlayed& nothing) {
    const QString program = QString::fromStdU16String(nothing.program);
    if (nothing.reason == NothingPlayed::Reason::kNotRunning) {
        return QCoreApplication::translate("Pindeck", "%1 is not running; nothing was played.")
            .arg(program);
    }
    return QCoreApplication::translate("Pindeck",
                                       "%1 did not come to the front; nothing was played.")
        .arg(program);
}

QString FileProblemText(const storage::FileProblem& problem) {
    QString text =
        QCoreApplication::translate("Pindeck", "%1 could not be read; it was kept as %2.")
            .arg(QString::fromStdString(problem.fileName), QString::fromStdString(problem.keptAs));
    if (!problem.readerLine.empty()) {
        text += '\n' + QString::fromStdString(problem.readerLine);
    }
    return text;
}

QString ControllerStateText(ControllerState state, const QString& missingBox) {
    switch (state) {
        case ControllerState::kOn:
            return QCoreApplication::translate("Pindeck", "on");
        case ControllerState::kBoxMissing:
            if (!missingBox.isEmpty()) {
                return QCoreApplication::translate("Pindeck", "on, but %1 is not plugged in")
                    .arg(missingBox);
            }
            return QCoreApplication::translate("Pindeck", "on, but the box is not plugged in");
        case ControllerState::kOff:
            break;
    }
    return QCoreApplication::translate("Pindeck", "off");
}

QString MissingBoxName(const ProgramState::Boxes& boxes) {
    if (boxes.chosen && !boxes.reading) {
        return QString::fromStdString(boxes.chosen->name);
    }
    return {};
}

QString BoxNameText(const ProgramState::Boxes& boxes) {
    if (boxes.reading) {
        return QString::fromStdString(boxes.plugged[*boxes.reading].identity.name);
    }
    if (const QString missing = MissingBoxName(boxes); !missing.isEmpty()) {
        return QCoreApplication::translate("Pindeck", "%1 is not plugged in").arg(missing);
    }
    return {};
}

}  // namespace Pindeck
