/*
 * Returns the system's own identifiers. A thread is numbered by its kernel id where SYS_gettid
 * exists, and otherwise by the bits of its pthread handle.
 */
#include "platform/ProcessInfo.h"

#include <QCoreApplication>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/syscall.h>
#include <unistd.h>
#endif

uint64_t CurrentProcessId()
{
#ifdef Q_OS_WIN
    return GetCurrentProcessId();
#else
    return uint64_t(getpid());
#endif
}

uint64_t CurrentThreadId()
{
#ifdef Q_OS_WIN
    return GetCurrentThreadId();
#elif defined(SYS_gettid)
    return uint64_t(syscall(SYS_gettid));
#else
    return uint64_t(reinterpret_cast<uintptr_t>(pthread_self()));
#endif
}
