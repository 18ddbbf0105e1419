#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <map>

class QStackedLayout;

namespace Pindeck {

class DrillInTransition;
class Page;
class PageRegistry;

// DrillIn animates the arriving page (a short fade and zoom) to show that the user went deeper.
enum class Transition { Default, DrillIn };

// Shows one page at a time, creating pages by type name through the registry. Kept pages live as
// long as the frame; every other page is created on each visit and destroyed after it is left.
// There is no back stack: pages say where to go next by name.
class RootFrame : public QWidget {
    Q_OBJECT

public:
    // The registry must outlive the frame.
    explicit RootFrame(const PageRegistry& registry, QWidget* parent = nullptr);

    // Leaves the current page (OnNavigatedFrom), makes the named page current and calls its
    // OnNavigatedTo, then emits Navigated. The left page, unless kept, is deleted later, so a
    // page may navigate from inside its own handlers, even to its own type (which makes a fresh
    // instance). A name the registry cannot create changes nothing: false and NavigationFailed.
    // Do not navigate from OnNavigatedFrom; navigating from OnNavigatedTo is fine (only the
    // last navigation emits Navigated).
    bool Navigate(const QString& typeName, Transition transition = Transition::Default);

    Page* CurrentPage() const;
    QString CurrentTypeName() const;

    // Transitions are cosmetic; tests and people who prefer no motion switch them off.
    static void SetAnimationsEnabled(bool enabled);

signals:
    void Navigated(const QString& typeName);
    void NavigationFailed(const QString& typeName);

private:
    Page* PageFor(const QString& typeName, bool kept);
    void Show(Page* page, const QString& typeName, bool kept);
    void Discard(Page* page);
    void PlayDrillIn(Page* page);

    const PageRegistry& registry_;
    QStackedLayout* stack_;
    std::map<QString, QPointer<Page>> keptPages_;
    QPointer<Page> current_;
    QString currentTypeName_;
    bool currentKept_ = false;
    QPointer<DrillInTransition> transition_;
    static bool animationsEnabled_;
};

}  // namespace Pindeck
