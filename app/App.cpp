#include "App.h"

#include <QApplication>
#include <iostream>

#include "ExplainPage.h"
#include "KeybindsPage.h"
#include "MainPage.h"
#include "MainWindow.h"
#include "RulesPage.h"
#include "authoring/CustomPage.h"
#include "authoring/PresetsPage.h"
#include "authoring/ProfileBuilderPage.h"
#include "ui/PageNames.h"
#include "ui/RootFrame.h"

namespace Pindeck {

App::App(RuntimeServices services) : runtime_(std::make_unique<Runtime>(std::move(services))) {
    RegisterPages();
}

App::~App() {
    delete window_;  // the pages go first: they hold on to the runtime
    runtime_->Shutdown();
}

void App::RegisterPages() {
    Runtime& runtime = *runtime_;
    pages_.Register(
        PageNames::kMainPage, [&runtime] { return new MainPage(runtime); }, PageLifetime::Kept);
    pages_.Register(PageNames::kExplainPage, [] { return new ExplainPage(); });
    pages_.Register(PageNames::kKeybindsPage, [&runtime] { return new KeybindsPage(runtime); });
    pages_.Register(PageNames::kProfileBuilderPage,
                    [&runtime] { return new ProfileBuilderPage(runtime); });
    pages_.Register(PageNames::kPresetsPage, [&runtime] { return new PresetsPage(runtime); });
    pages_.Register(PageNames::kCustomPage, [&runtime] { return new CustomPage(runtime); });
    pages_.Register(PageNames::kRulesPage, [this, &runtime] {
        return new RulesPage(RulesPageSetup::For(runtime, [this] { emit RulesSaved(); }));
    });
}

void App::OnLaunched() {
    window_ = new MainWindow();
    frame_ = new RootFrame(pages_, window_);
    frame_->setObjectName("RootFrame");
    connect(frame_, &RootFrame::NavigationFailed, this, &App::OnNavigationFailed);
    window_->setCentralWidget(frame_);
    if (!frame_->CurrentPage()) {
        frame_->Navigate(PageNames::kMainPage);
    }
    window_->show();
}

void App::OnNavigationFailed(const QString& typeName) {
    std::cerr << "Failed to load Page " << typeName.toStdString() << std::endl;
    failureStatus_ = kPageFailed;
    QApplication::exit(kPageFailed);  // when the event loop runs; main checks FailureStatus too
}

}  // namespace Pindeck
