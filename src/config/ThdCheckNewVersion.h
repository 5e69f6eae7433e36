#pragma once
// The background update check: fetches the update list once, reports the version found for the
// running edition, and idles until its owner has read the result and calls Finish.
// Created idle; its creator starts it.
//
// Messages reach the user through `show`, always called on the thread that created this object
// (the main thread), while the worker waits: they appear in order with everything else there.
// Whoever waits for this thread on the main thread must keep processing events; the destructor
// does.

#include "common/OrvoTypesandConstants.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

class TThreadCheckNewVersion : public QThread
{
    Q_OBJECT
public:
    using TShow = std::function<void(const QString&)>;

    TThreadCheckNewVersion(
        const QString& url, const QString& softwareName, TShow show, QObject* parent = nullptr);
    ~TThreadCheckNewVersion() override;

    void Finish() { fEnabled.store(false); }

    bool Enabled() const { return fEnabled.load(); }
    uint8_t smachine() const { return fsmachine.load(); }
    // True once the version below is final.
    bool VersionRead() const { return fVersionRead.load(std::memory_order_acquire); }
    TSoftwareVersion VersionEnServidor() const;
    const QString& URL() const { return fURL; }
    const QString& SoftwareName() const { return fSoftwareName; }

    // The longest the fetch may take; the default suits a slow mobile connection.
    void SetFetchTimeout(int ms) { fFetchTimeoutMs.store(ms); }

protected:
    void run() override;

private:
    void Show(const QString& text);

    std::atomic<bool> fEnabled { true };
    std::atomic<uint8_t> fsmachine { 0 };
    QString fURL;
    QString fSoftwareName;
    TSoftwareVersion fVersionEnServidor;
    std::atomic<bool> fVersionRead { false };
    std::atomic<int> fFetchTimeoutMs { 15000 };
    TShow fShow;
};
