#include "devices/models/gui/OrvoBuiltInWindows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#if defined(__SANITIZE_THREAD__) && defined(__linux__) && defined(__x86_64__)
#include <dlfcn.h>
#include <sys/types.h>

#include <cstdarg>

// QProcess starts its child with clone(CLONE_VM | CLONE_VFORK): the child runs in this process's
// memory until it execs. ThreadSanitizer's clone wrapper treats that as a fork and resets its
// bookkeeping in the child, which here is the parent's own, so after the first simulator or
// command-line run it no longer sees any lock or atomic of this process and reports every
// hand-off between threads as a race. Calling the C library's clone directly keeps the
// sanitizer out of a child that only execs.
extern "C" int clone(int (*fn)(void*), void* stack, int flags, void* arg, ...)
{
    using TClone = int (*)(int (*)(void*), void*, int, void*, ...);
    static const auto real = reinterpret_cast<TClone>(dlvsym(RTLD_NEXT, "clone", "GLIBC_2.2.5"));
    va_list more;
    va_start(more, arg);
    auto* parentTid = va_arg(more, pid_t*);
    void* tls = va_arg(more, void*);
    auto* childTid = va_arg(more, pid_t*);
    va_end(more);
    return real(fn, stack, flags, arg, parentTid, tls, childTid);
}
#endif

// One QApplication for every suite: widget tests need it, and core tests that use queued
// signals or timers need an event loop too. Tests run on the offscreen platform.
int main(int argc, char** argv)
{
    // Qt wants a private runtime folder; CI runs as root without a login session.
    if (qgetenv("XDG_RUNTIME_DIR").isEmpty()) {
        const QByteArray dir = QDir::tempPath().toUtf8() + "/orvo-tests-runtime";
        QDir().mkpath(QString::fromUtf8(dir));
        QFile::setPermissions(QString::fromUtf8(dir),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir);
    }
    qputenv("QT_QPA_PLATFORM",
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Before the suites are made: parameterised suites take their models from the registry.
    RegisterBuiltInWindows();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
