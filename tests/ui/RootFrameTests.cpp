#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "UiTestSupport.h"
#include "ui/DrillInTransition.h"
#include "ui/Page.h"
#include "ui/PageRegistry.h"
#include "ui/RootFrame.h"

using namespace Pindeck;

namespace {

// What the pages and the frame did, in order, one line each ("Main to", "navigated Main").
struct Journal {
    QStringList lines;
};

// Records its hooks, and whether the frame had already made it current when they ran.
class ProbePage : public Page {
public:
    ProbePage(const QString& name, Journal& journal) : name_(name), journal_(journal) {
        setObjectName(name);
    }

    void OnNavigatedTo() override {
        const bool current = Frame() != nullptr && Frame()->CurrentPage() == this;
        journal_.lines << name_ + (current ? " to" : " to, but not current");
    }
    void OnNavigatedFrom() override {
        const bool current = Frame() != nullptr && Frame()->CurrentPage() == this;
        journal_.lines << name_ + (current ? " from" : " from, but not current");
    }
    void OnLoaded() override { journal_.lines << name_ + " loaded"; }

protected:
    QString name_;
    Journal& journal_;
};

// A page that navigates from inside its own handlers, as real pages do: a button, a menu item.
// After navigating it notes whether it was still alive to go on with its handler.
class NavigatingPage : public ProbePage {
public:
    NavigatingPage(const QString& name, Journal& journal, const QString& destination)
        : ProbePage(name, journal),
          button(new QPushButton(QStringLiteral("Go"), this)),
          menu(new QMenu(this)) {
        auto* column = new QVBoxLayout(this);
        column->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, destination] { Go(destination); });
        connect(menu->addAction(QStringLiteral("Go")), &QAction::triggered, this,
                [this, destination] { Go(destination); });
    }

    QPushButton* button;
    QMenu* menu;
    bool handlerFinished = false;

private:
    void Go(const QString& destination) {
        const QPointer<NavigatingPage> self(this);
        Frame()->Navigate(destination);
        if (self) {
            handlerFinished = true;  // touches the page after it was left
        }
    }
};

// Sends the first visitor on to another page, as a first-run check would.
class RedirectingPage : public ProbePage {
public:
    RedirectingPage(Journal& journal) : ProbePage(QStringLiteral("Redirect"), journal) {}
    void OnNavigatedTo() override {
        ProbePage::OnNavigatedTo();
        Frame()->Navigate(QStringLiteral("Other"));
    }
};

// Runs everything already posted: a marker posted now runs after all of it.
void RunPostedEvents() {
    bool reached = false;
    QMetaObject::invokeMethod(
        qApp, [&reached] { reached = true; }, Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(reached, 10000);
}

}  // namespace

class RootFrameTests : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachNavigationLeavesThenArrivesThenReports();
    void keptPagesAreReusedAndOthersDestroyedAfterLeaving_data();
    void keptPagesAreReusedAndOthersDestroyedAfterLeaving();
    void pageNavigatesFromInsideItsOwnHandler_data();
    void pageNavigatesFromInsideItsOwnHandler();
    void namesTheRegistryCannotCreateChangeNothing_data();
    void namesTheRegistryCannotCreateChangeNothing();
    void onLoadedRunsOnceFromTheEventLoopAfterTheFirstShow();
    void pageLeftBeforeTheEventLoopRanIsNeverLoaded();
    void navigatingOnFromOnNavigatedToReportsOnlyTheLastPage();
    void drillInLeavesThePageCurrentAndRemovesItsCover();

private:
    void Register(const QString& name, PageLifetime lifetime);
    QStringList NavigateAndJournal(const QString& name);

    Journal journal_;
    PageRegistry registry_;
    QWidget* window_ = nullptr;
    RootFrame* frame_ = nullptr;
};

void RootFrameTests::init() {
    journal_ = {};
    registry_ = {};
    Register(QStringLiteral("Main"), PageLifetime::Kept);
    Register(QStringLiteral("Other"), PageLifetime::PerVisit);
    Register(QStringLiteral("Pindeck.MainPage"), PageLifetime::Kept);
    registry_.Register(QStringLiteral("Empty"), [] { return nullptr; });
    registry_.Register(QStringLiteral("Redirect"),
                       [this] { return new RedirectingPage(journal_); });
    window_ = new QWidget;
    window_->resize(400, 300);
    frame_ = new RootFrame(registry_, window_);
    auto* column = new QVBoxLayout(window_);
    column->addWidget(frame_);
    connect(frame_, &RootFrame::Navigated, frame_,
            [this](const QString& name) { journal_.lines << "navigated " + name; });
}

void RootFrameTests::cleanup() {
    delete window_;
    RootFrame::SetAnimationsEnabled(false);
}

void RootFrameTests::Register(const QString& name, PageLifetime lifetime) {
    registry_.Register(
        name,
        [this, name] {
            return new NavigatingPage(name, journal_, name == "Other" ? "Main" : "Other");
        },
        lifetime);
}

QStringList RootFrameTests::NavigateAndJournal(const QString& name) {
    journal_.lines.clear();
    frame_->Navigate(name);
    return journal_.lines;
}

void RootFrameTests::eachNavigationLeavesThenArrivesThenReports() {
    QCOMPARE(NavigateAndJournal("Main"), QStringList({"Main to", "navigated Main"}));
    QCOMPARE(NavigateAndJournal("Other"),
             QStringList({"Main from", "Other to", "navigated Other"}));
    QCOMPARE(frame_->CurrentTypeName(), QStringLiteral("Other"));
    QCOMPARE(frame_->CurrentPage()->objectName(), QStringLiteral("Other"));
    QVERIFY(frame_->CurrentPage()->isVisibleTo(frame_));
    QCOMPARE(frame_->CurrentPage()->Frame(), frame_);
    // Arriving again at the page already shown is a navigation like any other.
    QCOMPARE(NavigateAndJournal("Main"), QStringList({"Other from", "Main to", "navigated Main"}));
    QCOMPARE(NavigateAndJournal("Main"), QStringList({"Main from", "Main to", "navigated Main"}));
}

void RootFrameTests::keptPagesAreReusedAndOthersDestroyedAfterLeaving_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("kept");
    QTest::newRow("kept") << "Main" << true;
    QTest::newRow("per visit") << "Other" << false;
}

void RootFrameTests::keptPagesAreReusedAndOthersDestroyedAfterLeaving() {
    QFETCH(QString, name);
    QFETCH(bool, kept);
    const QString elsewhere = name == "Main" ? "Other" : "Main";
    QVERIFY(frame_->Navigate(name));
    const QPointer<Page> first = frame_->CurrentPage();
    QVERIFY(frame_->Navigate(elsewhere));
    QVERIFY2(first, "a page left is never deleted at once");
    QVERIFY(!first->isVisibleTo(frame_));
    QVERIFY(frame_->Navigate(name));
    if (kept) {
        QCOMPARE(frame_->CurrentPage(), first.data());
    } else {
        QVERIFY(frame_->CurrentPage() != first.data());
        QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 10000);
    }
    QCOMPARE(frame_->CurrentPage()->parentWidget(), frame_);
}

void RootFrameTests::pageNavigatesFromInsideItsOwnHandler_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("destination");
    QTest::newRow("button, to a kept page") << "Other"
                                            << "button"
                                            << "Main";
    QTest::newRow("menu item, to a kept page") << "Other"
                                               << "menu"
                                               << "Main";
    QTest::newRow("menu item, to a page of its own type") << "Other"
                                                          << "menu"
                                                          << "Other";
    QTest::newRow("button, to a page of its own type") << "Other"
                                                       << "button"
                                                       << "Other";
}

void RootFrameTests::pageNavigatesFromInsideItsOwnHandler() {
    QFETCH(QString, page);
    QFETCH(QString, handler);
    QFETCH(QString, destination);
    registry_.Register("Other", [this, destination] {
        return new NavigatingPage("Other", journal_, destination);
    });
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    QVERIFY(frame_->Navigate(page));
    const QPointer<NavigatingPage> leaving = static_cast<NavigatingPage*>(frame_->CurrentPage());

    if (handler == "button") {
        QTest::mouseClick(leaving->button, Qt::LeftButton);
    } else {
        leaving->menu->popup(leaving->mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(leaving->menu->isVisible());
        QTest::keyClick(leaving->menu, Qt::Key_Down);
        QTest::keyClick(leaving->menu, Qt::Key_Return);
    }

    QVERIFY2(leaving && leaving->handlerFinished, "the page survives its own handler");
    QCOMPARE(frame_->CurrentTypeName(), destination);
    QVERIFY(frame_->CurrentPage() != leaving.data());
    QTRY_VERIFY_WITH_TIMEOUT(leaving.isNull(), 10000);
    QVERIFY(frame_->CurrentPage() != nullptr);
    QVERIFY(frame_->CurrentPage()->isVisible());
}

void RootFrameTests::namesTheRegistryCannotCreateChangeNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("unknown") << "Nowhere";
    QTest::newRow("registered name in other case") << "pindeck.MainPage";
    QTest::newRow("registered name with a space") << "Pindeck.MainPage ";
    QTest::newRow("part of a registered name") << "Pindeck";
    QTest::newRow("empty") << "";
    QTest::newRow("factory makes nothing") << "Empty";
}

void RootFrameTests::namesTheRegistryCannotCreateChangeNothing() {
    QFETCH(QString, name);
    QVERIFY(frame_->Navigate("Pindeck.MainPage"));
    Page* before = frame_->CurrentPage();
    QSignalSpy failed(frame_, &RootFrame::NavigationFailed);
    QSignalSpy navigated(frame_, &RootFrame::Navigated);

    QCOMPARE(NavigateAndJournal(name), QStringList());
    QVERIFY(!frame_->Navigate(name));

    QCOMPARE(failed.count(), 2);
    QCOMPARE(failed.at(0).at(0).toString(), name);
    QCOMPARE(navigated.count(), 0);
    QCOMPARE(frame_->CurrentPage(), before);
    QCOMPARE(frame_->CurrentTypeName(), QStringLiteral("Pindeck.MainPage"));
    QVERIFY(before->isVisibleTo(frame_));
}

void RootFrameTests::onLoadedRunsOnceFromTheEventLoopAfterTheFirstShow() {
    QVERIFY(frame_->Navigate("Main"));
    RunPostedEvents();
    QVERIFY2(!journal_.lines.contains("Main loaded"), "not before the page is shown");

    window_->show();
    QVERIFY(!journal_.lines.contains("Main loaded"));
    QTRY_VERIFY_WITH_TIMEOUT(journal_.lines.contains("Main loaded"), 10000);

    QVERIFY(frame_->Navigate("Other"));
    QVERIFY2(!journal_.lines.contains("Other loaded"), "queued, not called from Navigate");
    QTRY_VERIFY_WITH_TIMEOUT(journal_.lines.contains("Other loaded"), 10000);
    QVERIFY(journal_.lines.indexOf("Other to") < journal_.lines.indexOf("Other loaded"));

    QVERIFY(frame_->Navigate("Main"));
    window_->hide();
    window_->show();
    RunPostedEvents();
    QCOMPARE(journal_.lines.count("Main loaded"), 1);
    QCOMPARE(journal_.lines.count("Other loaded"), 1);
}

void RootFrameTests::pageLeftBeforeTheEventLoopRanIsNeverLoaded() {
    window_->show();
    QVERIFY(frame_->Navigate("Other"));
    const QPointer<Page> other = frame_->CurrentPage();
    QVERIFY(frame_->Navigate("Main"));
    QTRY_VERIFY_WITH_TIMEOUT(other.isNull(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(journal_.lines.contains("Main loaded"), 10000);
    QVERIFY(!journal_.lines.contains("Other loaded"));
}

void RootFrameTests::navigatingOnFromOnNavigatedToReportsOnlyTheLastPage() {
    QVERIFY(frame_->Navigate("Main"));
    QSignalSpy navigated(frame_, &RootFrame::Navigated);
    const QPointer<Page> main = frame_->CurrentPage();

    QVERIFY(frame_->Navigate("Redirect"));

    QCOMPARE(frame_->CurrentTypeName(), QStringLiteral("Other"));
    QCOMPARE(navigated.count(), 1);
    QCOMPARE(navigated.at(0).at(0).toString(), QStringLiteral("Other"));
    QVERIFY(frame_->CurrentPage()->isVisibleTo(frame_));
    QVERIFY(!main->isVisibleTo(frame_));
}

void RootFrameTests::drillInLeavesThePageCurrentAndRemovesItsCover() {
    RootFrame::SetAnimationsEnabled(true);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    QVERIFY(frame_->Navigate("Main"));

    QVERIFY(frame_->Navigate("Other", Transition::DrillIn));

    QCOMPARE(frame_->CurrentTypeName(), QStringLiteral("Other"));
    QVERIFY(frame_->CurrentPage()->isVisible());
    QVERIFY(journal_.lines.endsWith("navigated Other"));
    const QPointer<DrillInTransition> cover = frame_->findChild<DrillInTransition*>();
    QVERIFY2(cover && cover->isVisible(), "the drill-in plays over the page");
    QVERIFY(cover->testAttribute(Qt::WA_TransparentForMouseEvents));
    QTRY_VERIFY_WITH_TIMEOUT(cover.isNull(), 10000);

    // A navigation during the animation ends it at once.
    QVERIFY(frame_->Navigate("Main", Transition::DrillIn));
    const QPointer<DrillInTransition> second = frame_->findChild<DrillInTransition*>();
    QVERIFY(second);
    QVERIFY(frame_->Navigate("Other"));
    QVERIFY(!second || !second->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(frame_->findChild<DrillInTransition*>() == nullptr, 10000);
}

PINDECK_QT_TEST_MAIN(RootFrameTests)
#include "RootFrameTests.moc"
