#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "MainWindow.h"
#include "runtime/Runtime.h"
#include "ui/PageRegistry.h"
#include "ui/RootFrame.h"

namespace Pindeck {

// The program: the runtime over the platform it is given, the pages by type name, and the main
// window whose frame shows them, starting with the main page. Destroying it ends the runtime in
// order (plays end, nothing stays held down) after the window is gone.
class App final : public QObject {
    Q_OBJECT

public:
    // `services` are the platform's and the data folder; the data files' messages go to the
    // services' console (the terminal), and the problems among them to the window too.
    explicit App(RuntimeServices services);
    ~App() override;

    // Creates the window and the frame, shows the main page and the window.
    void OnLaunched();
    // The exit status when a page could not be created (the program must end); 0 otherwise.
    int FailureStatus() const { return failureStatus_; }

    MainWindow* Window() const { return window_; }
    RootFrame* Frame() const { return frame_; }
    Runtime& GetRuntime() { return *runtime_; }
    const PageRegistry& Pages() const { return pages_; }

    // The exit status for a page that could not be created.
    static constexpr int kPageFailed = 70;

signals:
    // The automatic-profiles page wrote app_rules.json: whoever applies the rules rereads it.
    void RulesSaved();

private:
    // A page that cannot be created ends the program: there is no way on without it.
    void OnNavigationFailed(const QString& typeName);
    void RegisterPages();

    std::unique_ptr<Runtime> runtime_;
    PageRegistry pages_;
    QPointer<MainWindow> window_;
    QPointer<RootFrame> frame_;
    int failureStatus_ = 0;
};

}  // namespace Pindeck
