#pragma once

#include "engine/Sender.h"
#include "profiles/BuilderContext.h"
#include "ui/Page.h"
#include "ui/UiContext.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace Pindeck {

class InfoBar;
class Runtime;
class ToggleSwitch;

// Turns live keyboard and mouse input into a custom action for the slot of the working profile
// that the profile builder chose. Two capture modes drive the engine's recorder, one at a time:
// recording keys and clicks (Caps Lock starts and ends it) and capturing cursor locations (one
// per Shift press) for a mouse toggle. While recording, the page is a receiver of the engine
// object, which tells it when Caps Lock ended the recording.
class CustomPage final : public Page, public Tambo::Receiver {
    Q_OBJECT

public:
    explicit CustomPage(Runtime& runtime);
    ~CustomPage() override;

    void OnNavigatedTo() override;
    // Leaving the page ends a capture mode that is on, as switching it off does, so the recorder
    // never goes on capturing for (or notifying) a page that is gone.
    void OnNavigatedFrom() override;

    // Receiver: the value-carrying notice means nothing here; the other one arrives on the
    // recorder's timer thread when Caps Lock ended a recording.
    void Notify() override;

protected:
    // While a capture mode is on, keys belong to the recorder: the page's controls never see
    // them (Enter would otherwise operate the focused switch and end the recording).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void KeepKeysFromControls(bool keep);
    void OnNameChanged();
    void OnRecordToggled(bool on);
    void OnLocationToggled(bool on);
    void ShowRecordedDescriptions();
    void ShowCapturedLocations();
    void AddCustomAction();
    void BackToBuilder();

    Runtime& runtime_;

    // Named elements.
    QLineEdit* ActionNameBox = nullptr;
    QListWidget* RecordedList = nullptr;
    ToggleSwitch* RecordSwitch = nullptr;
    ToggleSwitch* LocationSwitch = nullptr;
    QPushButton* AddCustomButton = nullptr;
    QPushButton* BackButton = nullptr;
    InfoBar* unavailable_ = nullptr;
    bool keysKeptFromControls_ = false;

    Tambo::BuilderContext context_;
    UiContext uiContext;
};

}  // namespace Pindeck
