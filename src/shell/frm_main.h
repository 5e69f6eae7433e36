#pragma once
// The console's main window. A 100 ms timer steps the supervisor (TOrvoSupervisor), which decides
// when to show the connection dialog, start the communication thread, open the identified model's
// window inside this one, and tear everything down on disconnect or exit; the window carries out
// those steps with its widgets, drains the device window's log and blinks the activity light.

#include "common/OrvoTypesandConstants.h"
#include "link/AppFlags.h"
#include "link/OrvoSupervisor.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QFrame;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTimer;
class TClassOrvoDeviceGUI;
class TOrvoPOrvoIniFile_v2;
class TThreadCheckNewVersion;
class TThreadCommunication;
class TThreadLogFile;

// The activity light: a two-state lamp that also reports clicks with their modifier keys.
class TOrvoActivityLight : public QLabel
{
    Q_OBJECT
public:
    explicit TOrvoActivityLight(QWidget* parent = nullptr);
    void SetOn(bool on);
    bool IsOn() const { return fOn; }
    std::function<void(Qt::KeyboardModifiers)> OnMouseUp;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool fOn = false;
};

class Tfrmmain : public QWidget, private IOrvoSupervisorHost
{
    Q_OBJECT
public:
    explicit Tfrmmain(QWidget* parent = nullptr);
    ~Tfrmmain() override;

    // Shows the connection dialog modally; true with the connection parameter string when the
    // user accepted. Tests replace it; by default it is the real dialog.
    using TConnectionPrompt = std::function<bool(const QString& current, QString& chosen)>;
    void SetConnectionPrompt(TConnectionPrompt prompt) { fConnectionPrompt = std::move(prompt); }

    uint8_t SupervisorState() const { return AppFlags.ThdVisualSmachine.load(); }
    TClassOrvoDeviceGUI* DeviceWindow() const;
    TThreadCommunication* CommunicationThread() const;
    TOrvoPOrvoIniFile_v2* Settings() const { return fIniFile.get(); }
    TThreadLogFile* LogWriter() const { return fThreadLogFile.get(); }
    QString DataFolder() const { return fDataFolder; }
    QString ActivityText() const;
    QString StatusPanelText(int panel) const;
    QPushButton* ConnectButton() const { return btnConnect; }
    void UpdateUserMode();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void FormCreate();
    void btnConnectClick();
    void ThdVisualTimer();
    void ThdLedTimer();
    void ledCommunicationSignalMouseUp(Qt::KeyboardModifiers modifiers);
    void lblDownloadNewVersionClick();

    // The supervisor's requests, carried out with this window's widgets.
    void Show(const QString& text) override { Show(text, true); }
    bool PromptConnection(QString& parameters) override;
    std::unique_ptr<IOrvoConnection> CreateConnection(const QString& parameters) override;
    IOrvoDeviceInterface* CreateDeviceWindow(const QString& model) override;
    void ShowDeviceWindow() override;
    bool DeviceWindowShowing() const override;
    void CloseDeviceWindow() override;
    void ShowConnectButton(bool connected) override;
    void EnableConnectButton(bool enabled) override;
    void SetDeviceNotAnswering(bool notAnswering) override;
    bool StartUpdateCheck() override;
    void EvaluateUpdateCheck() override;

    // Adds a line to the activity panel and, with `log`, to the activity log file.
    void Show(const QString& text, bool log);
    void LogLine(const QString& text);
    bool DefaultConnectionPrompt(const QString& current, QString& chosen);

    QFrame* pnlTop = nullptr;
    QPushButton* btnConnect = nullptr;
    QFrame* pnlDownloadNewSoftware = nullptr;
    QLabel* lblDownloadNewVersion = nullptr;
    QFrame* pnlMiddle = nullptr;
    QPlainTextEdit* memActivity = nullptr;
    TOrvoActivityLight* ledCommunicationSignal = nullptr;
    QStatusBar* sbr = nullptr;
    QLabel* sbrPanels[3] = {};
    QTimer* ThdVisual = nullptr;
    QTimer* ThdLed = nullptr;

    QString fDataFolder;
    std::unique_ptr<TOrvoPOrvoIniFile_v2> fIniFile;
    std::unique_ptr<TThreadLogFile> fThreadLogFile;
    std::unique_ptr<TThreadCheckNewVersion> fThdCheckNewVersion;
    // After the log writer: the connection it owns logs until it is gone.
    std::unique_ptr<TOrvoSupervisor> fSupervisor;
    QPointer<TClassOrvoDeviceGUI> fDeviceWindow;
    TSoftwareVersion fOwnVersion;
    QString fCaptionName;
    QSize fSavedSize;
    TConnectionPrompt fConnectionPrompt;
    bool fClosing = false;
    bool fShowingNotAnswering = false;
};
