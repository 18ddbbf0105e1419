#pragma once

#include <QWidget>

namespace Pindeck {

class RootFrame;

// Base of every page the root frame shows. The frame calls the navigation hooks; a page only
// overrides the ones it needs.
class Page : public QWidget {
    Q_OBJECT

public:
    explicit Page(QWidget* parent = nullptr);

    // Every arrival: the page is already the frame's current page.
    virtual void OnNavigatedTo() {}
    // Every departure, while the page is still current.
    virtual void OnNavigatedFrom() {}
    // Once per instance, from the event loop after the page has first been shown (so after its
    // first OnNavigatedTo, with its final geometry): the place for work that needs the page on
    // screen, such as opening a teaching tip that points at one of its widgets.
    virtual void OnLoaded() {}

    // The frame showing this page; null until the frame has added it.
    RootFrame* Frame() const;

protected:
    bool event(QEvent* event) override;

private:
    friend class RootFrame;
    void AttachToFrame(RootFrame* frame);
    void RunOnLoadedIfShown();

    // The frame owns its pages (they are its children), so it outlives them.
    RootFrame* frame_ = nullptr;
    bool loaded_ = false;
    bool loadQueued_ = false;
};

}  // namespace Pindeck
