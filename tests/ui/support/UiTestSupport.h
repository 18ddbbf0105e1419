#pragma once

#include <QApplication>
#include <QObject>
#include <QTest>
#include <functional>

namespace Pindeck::Testing {

// Prepares the application the way the program does (its theme) and switches the cosmetic
// animations off, so the controls are tested in the style they ship with.
void PrepareApplication(QApplication& application);

// Tells whether the event loop ran while a call was in progress: a call that opens a nested
// event loop (exec()) instead of returning lets the zero-time timer armed here fire inside it.
// The timer then calls `unblock`, which must end that loop (close the menu or the dialog), so a
// blocking call fails the test instead of hanging it.
class NestedLoopProbe : public QObject {
    Q_OBJECT

public:
    explicit NestedLoopProbe(std::function<void()> unblock);
    // Call as soon as the call under test has returned.
    void CallReturned() { returned_ = true; }
    bool RanInsideCall() const { return ranInside_; }

private:
    std::function<void()> unblock_;
    bool returned_ = false;
    bool ranInside_ = false;
};

}  // namespace Pindeck::Testing

// QTEST_MAIN with the program's theme applied.
#define PINDECK_QT_TEST_MAIN(TestClass)                    \
    int main(int argc, char** argv) {                      \
        QApplication application(argc, argv);              \
        Pindeck::Testing::PrepareApplication(application); \
        TestClass test;                                    \
        QTEST_SET_MAIN_SOURCE_PATH                         \
        return QTest::qExec(&test, argc, argv);            \
    }
