#pragma once
// The splash window shown for the first four seconds of every start, branded for the running
// edition. The main window already works behind it.

#include "config/OrvoEditions.h"

#include <QElapsedTimer>
#include <QWidget>

class QLabel;

class TfrmSplashQuintar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int SplashDurationMs = 4000;

    explicit TfrmSplashQuintar(QWidget* parent = nullptr);

    // Brands the window for the edition and starts its time.
    void Initialize(
        const TOrvoEdition& edition = CurrentOrvoEdition(), int durationMs = SplashDurationMs);

    // True while the splash's time has not yet run out.
    bool IsTimerRunning() const;
    bool IsCheckVersionRunning() const { return fIsCheckVersionRunning; }
    // Where the main window's download link leads for this edition.
    const QString& InstallerLocation() const { return fInstallerLocation; }

    // The start-up sequence: show, brand, keep the user interface running until the time is up,
    // hide. Returns when the splash is gone, whatever the rest of the program does meanwhile.
    static void ShowForStartup(
        const TOrvoEdition& edition = CurrentOrvoEdition(), int durationMs = SplashDurationMs);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* jvImageQuintar = nullptr;
    QLabel* jvImagePartner1 = nullptr;
    QLabel* jvImagePartner2 = nullptr;
    QLabel* lblApplicationName = nullptr;
    QLabel* lblApplicationVersion = nullptr;
    QLabel* lblApplicationOwner = nullptr;

    bool fIsCheckVersionRunning = false;
    bool fIsTimerRunning = false;
    int fDurationMs = SplashDurationMs;
    QElapsedTimer fStartTime;
    QString fInstallerLocation;
};
