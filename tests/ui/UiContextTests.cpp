#include <QTest>
#include <QThread>
#include <memory>
#include <thread>

#include "UiTestSupport.h"
#include "ui/UiContext.h"

using namespace Pindeck;

namespace {

// Everything posted before it has had its turn once this has run: the queue is first in,
// first out.
void WaitForPostedWork() {
    QObject owner;
    bool reached = false;
    UiContext(&owner).Post([&reached] { reached = true; });
    QTRY_VERIFY_WITH_TIMEOUT(reached, 10000);
}

}  // namespace

class UiContextTests : public QObject {
    Q_OBJECT

private slots:
    void workPostedFromAnotherThreadRunsOnTheUiThreadInOrder();
    void nothingRunsOnceTheOwnerIsGone_data();
    void nothingRunsOnceTheOwnerIsGone();
};

void UiContextTests::workPostedFromAnotherThreadRunsOnTheUiThreadInOrder() {
    QObject owner;
    const UiContext context(&owner);
    QList<int> order;
    QList<QThread*> threads;
    std::thread worker([context, &order, &threads] {
        for (int item = 0; item < 100; ++item) {
            context.Post([item, &order, &threads] {
                order << item;
                threads << QThread::currentThread();
            });
        }
    });
    worker.join();

    QTRY_COMPARE_WITH_TIMEOUT(order.size(), 100, 10000);
    for (int item = 0; item < 100; ++item) {
        QCOMPARE(order.at(item), item);
        QCOMPARE(threads.at(item), qApp->thread());
    }
}

void UiContextTests::nothingRunsOnceTheOwnerIsGone_data() {
    QTest::addColumn<bool>("ownerGoneBeforePost");
    QTest::newRow("owner gone while the work waits") << false;
    QTest::newRow("owner gone before the post") << true;
}

void UiContextTests::nothingRunsOnceTheOwnerIsGone() {
    QFETCH(bool, ownerGoneBeforePost);
    auto owner = std::make_unique<QObject>();
    const UiContext context(owner.get());
    bool ran = false;
    // The worker posts through its own copy of the context.
    const auto post = [&] {
        std::thread worker([context, &ran] { context.Post([&ran] { ran = true; }); });
        worker.join();
    };

    if (ownerGoneBeforePost) {
        owner.reset();
        post();
    } else {
        post();
        owner.reset();
    }

    WaitForPostedWork();
    QVERIFY(!ran);
}

PINDECK_QT_TEST_MAIN(UiContextTests)
#include "UiContextTests.moc"
