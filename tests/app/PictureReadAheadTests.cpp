// The default pictures decoded ahead, in a process that has decoded nothing yet, so that the
// decoding thread is the first to load Qt's image plugins: the thread ends, and with it the
// wait for it, without a fault. In a MinGW build such a thread crashed as it ended (MinGW frees a
// thread's thread_local storage before their destructors run, and Qt keeps its regular
// expressions' JIT stack there). Windows ends the process on a fault in any thread; Wine ends
// only the thread, so the filter below ends the process as Windows would.

#include <QApplication>
#include <QTest>
#include <cstdio>

#include "boxview/AssetPicture.h"

#ifdef _WIN32
#include <windows.h>
#endif

class PictureReadAheadTests : public QObject {
    Q_OBJECT

private slots:
    void theThreadsThatDecodedAheadEndWithoutAFault() {
        Pindeck::ReadAssetPicturesAhead(
            {Pindeck::DefaultBackgroundAddress(), Pindeck::DefaultButtonAddress()});
        Pindeck::ForgetAssetPicturesReadAhead();  // waits until the threads have ended
        QVERIFY(!Pindeck::AssetPicture(Pindeck::DefaultBackgroundAddress(), u"").isNull());
    }
};

#ifdef _WIN32
LONG WINAPI EndTheProcess(EXCEPTION_POINTERS* fault) {
    std::fprintf(stderr, "unhandled exception 0x%08lx on thread %lu\n",
                 fault->ExceptionRecord->ExceptionCode, ::GetCurrentThreadId());
    std::fflush(stderr);
    ::TerminateProcess(::GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    ::SetUnhandledExceptionFilter(EndTheProcess);
#endif
    QApplication application(argc, argv);  // no theme: it would load pictures first
    PictureReadAheadTests test;
    return QTest::qExec(&test, argc, argv);
}

#include "PictureReadAheadTests.moc"
