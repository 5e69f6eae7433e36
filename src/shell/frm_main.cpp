#include "shell/frm_main.h"

#include "common/quintarfunctions.h"
#include "config/OrvoEditions.h"
#include "config/OrvoPOrvoIniFile_v2.h"
#include "config/ThdCheckNewVersion.h"
#include "config/UserModeText.h"
#include "devices/window/ClassOrvoDeviceForm.h"
#include "link/ThdCommunication.h"
#include "logging/ThdLogFile.h"
#include "platform/DataFolder.h"
#include "platform/VersionResource.h"
#include "shell/AdministrationAccess.h"
#include "devices/window/DeviceWindowFactory.h"
#include "shell/OpenWithDefaultHandler.h"
#include "shell/OrvoChooseConnection_v2.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace {

enum : uint8_t {
    StateResetToIdle = 1,
    StateIdleWaiting = 2,
    StateConnectedRunning = 6,
    StateDisconnectingNow = 7,
    StateThreadsWaited = 8,
    StateEnded = 9,
    StateDialogCancel = 10,
    StateConnectingNow = 11,
};


QPixmap lamp(const QColor& colour, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(QPen(Qt::black, 1));
    p.drawEllipse(1, 1, size - 2, size - 2);
    return pm;
}

QIcon connectionIcon(bool connected)
{
    return QIcon(lamp(connected ? QColor(0, 160, 0) : QColor(170, 170, 170), 32));
}

// Waits for a condition while the user interface keeps running, at most `rounds` times `ms`.
template <class Condition> bool waitProcessing(Condition done, int rounds, int ms)
{
    for (int i = 0; i < rounds && !done(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, ms);
        QThread::msleep(ms);
    }
    return done();
}

} // namespace

TOrvoActivityLight::TOrvoActivityLight(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("ledCommunicationSignal"));
    SetOn(false);
}

void TOrvoActivityLight::SetOn(bool on)
{
    fOn = on;
    setPixmap(lamp(on ? QColor(0, 220, 0) : QColor(0, 70, 0), 14));
}

void TOrvoActivityLight::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp)
        OnMouseUp(event->modifiers());
    QLabel::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------------------------------------

Tfrmmain::Tfrmmain(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmmain"));
    BuildControls();
    fConnectionPrompt = [this](const QString& current, QString& chosen) {
        return DefaultConnectionPrompt(current, chosen);
    };
    FormCreate();
}

Tfrmmain::~Tfrmmain()
{
    if (!fClosing) {
        QCloseEvent event;
        closeEvent(&event);
    }
}

void Tfrmmain::BuildControls()
{
    resize(490, 404);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    pnlTop = new QFrame(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto* top = new QHBoxLayout(pnlTop);
    btnConnect = new QPushButton(QStringLiteral("&Connect"), pnlTop);
    btnConnect->setObjectName(QStringLiteral("btnConnect"));
    btnConnect->setToolTip(QStringLiteral("Opens the Connect options..."));
    btnConnect->setIconSize(QSize(32, 32));
    btnConnect->setDefault(true);
    top->addWidget(btnConnect);
    pnlDownloadNewSoftware = new QFrame(pnlTop);
    pnlDownloadNewSoftware->setObjectName(QStringLiteral("pnlDownloadNewSoftware"));
    auto* download = new QHBoxLayout(pnlDownloadNewSoftware);
    lblDownloadNewVersion = new QLabel(
        QStringLiteral("<a href=\"#\">New Version Available!  Click here to Download.</a>"),
        pnlDownloadNewSoftware);
    lblDownloadNewVersion->setObjectName(QStringLiteral("lblDownloadNewVersion"));
    lblDownloadNewVersion->setToolTip(QStringLiteral("A Browser Window will open..."));
    download->addWidget(lblDownloadNewVersion);
    pnlDownloadNewSoftware->setVisible(false);
    top->addWidget(pnlDownloadNewSoftware);
    top->addStretch();
    root->addWidget(pnlTop);

    pnlMiddle = new QFrame(this);
    pnlMiddle->setObjectName(QStringLiteral("pnlMiddle"));
    auto* middle = new QVBoxLayout(pnlMiddle);
    middle->setContentsMargins(0, 0, 0, 0);
    memActivity = new QPlainTextEdit(pnlMiddle);
    memActivity->setObjectName(QStringLiteral("memActivity"));
    memActivity->setReadOnly(true);
    middle->addWidget(memActivity);
    root->addWidget(pnlMiddle, 1);

    auto* bottom = new QHBoxLayout();
    ledCommunicationSignal = new TOrvoActivityLight(this);
    bottom->addWidget(ledCommunicationSignal);
    sbr = new QStatusBar(this);
    sbr->setObjectName(QStringLiteral("sbr"));
    sbr->setSizeGripEnabled(false);
    const int widths[3] = { 70, 280, 80 };
    for (int i = 0; i < 3; ++i) {
        sbrPanels[i] = new QLabel(sbr);
        sbrPanels[i]->setMinimumWidth(widths[i]);
        sbr->addPermanentWidget(sbrPanels[i], i == 1 ? 1 : 0);
    }
    bottom->addWidget(sbr, 1);
    root->addLayout(bottom);

    ThdVisual = new QTimer(this);
    ThdVisual->setObjectName(QStringLiteral("ThdVisual"));
    ThdVisual->setInterval(100);
    ThdVisual->setSingleShot(true);
    ThdLed = new QTimer(this);
    ThdLed->setObjectName(QStringLiteral("ThdLed"));
    ThdLed->setInterval(50);
    ThdLed->setSingleShot(true);

    connect(btnConnect, &QPushButton::clicked, this, &Tfrmmain::btnConnectClick);
    connect(ThdVisual, &QTimer::timeout, this, &Tfrmmain::ThdVisualTimer);
    connect(ThdLed, &QTimer::timeout, this, &Tfrmmain::ThdLedTimer);
    connect(
        lblDownloadNewVersion, &QLabel::linkActivated, this, &Tfrmmain::lblDownloadNewVersionClick);
    ledCommunicationSignal->OnMouseUp
        = [this](Qt::KeyboardModifiers m) { ledCommunicationSignalMouseUp(m); };
}

void Tfrmmain::FormCreate()
{
    AppFlags.ThdVisualSmachine = StateResetToIdle;
    btnConnect->setIcon(connectionIcon(false));

    fDataFolder = OrvoDataFolder();
    bool settingsReady = false;
    try {
        if (CreateOrvoDataFolder(fDataFolder)) {
            fIniFile = std::make_unique<TOrvoPOrvoIniFile_v2>(
                OrvoDataFile(fDataFolder, OrvoIni::FileName));
            fIniFile->ReadFromFile();
            fIniFile->Flush();
            settingsReady = true;
        }
    } catch (...) {
        settingsReady = false;
    }
    if (!settingsReady)
        fIniFile.reset();

    fOwnVersion = GetOwnVersion();
    const QString fullVersion = OwnProgramVersionText();
    sbrPanels[2]->setText(QStringLiteral(" v ") + fullVersion);
    UpdateUserMode();

    if (fIniFile) {
        fThreadLogFile = std::make_unique<TThreadLogFile>(fDataFolder + QLatin1Char('/'));
        if (fThreadLogFile->Enabled())
            Show(QStringLiteral("Log Thread Enabled."), false);
        if (fThreadLogFile->FileIsReadOnly())
            Show(QStringLiteral("Cannot write LogFile.  Check for system permissions."), false);
        fThreadLogFile->start();
        // The writer is given a moment to start before the settings decide whether the day's
        // file receives anything beyond its start and stop lines.
        QTimer::singleShot(1500, this, [this, fullVersion] {
            if (!fThreadLogFile || !fIniFile)
                return;
            fThreadLogFile->SetEnabled(fIniFile->LogEnabled());
            LogLine(QString(61, QLatin1Char('-')));
            LogLine(QStringLiteral("Dirazovi Orvo Application Started."));
            LogLine(QStringLiteral("Version: ") + fullVersion);
        });
    }

    fCaptionName = QLatin1Char(' ') + CurrentOrvoEdition().ProductName + QStringLiteral(" v3");
    setWindowTitle(fCaptionName);

    AppFlags.ThdVersionCheckRead = false;
    AppFlags.ThdVersionCheckStarted = false;
    ThdVisual->start();
}

QString Tfrmmain::ActivityText() const
{
    return memActivity->toPlainText();
}

QString Tfrmmain::StatusPanelText(int panel) const
{
    return panel >= 0 && panel < 3 ? sbrPanels[panel]->text() : QString();
}

void Tfrmmain::Show(const QString& text, bool log)
{
    memActivity->appendPlainText(text);
    if (log)
        LogLine(text);
}

void Tfrmmain::LogLine(const QString& text)
{
    if (fThreadLogFile)
        fThreadLogFile->Add(text);
}

void Tfrmmain::UpdateUserMode()
{
    const QString mode = UserModeText(fIniFile ? fIniFile->UserType() : TUserType::Default);
    if (!fShowingNotAnswering) {
        sbrPanels[1]->setText(mode);
        sbrPanels[1]->setStyleSheet(QString());
        return;
    }
    // The user mode stays in sight behind the state, which is what the technician must see.
    sbrPanels[1]->setText(QStringLiteral(" Device not answering")
        + (mode.isEmpty() ? QString() : QStringLiteral(" |") + mode));
    sbrPanels[1]->setStyleSheet(QStringLiteral("color:#b00000;font-weight:bold;"));
}

void Tfrmmain::ShowAnsweringState()
{
    const bool notAnswering = fDeviceWindow && AppFlags.DeviceNotAnswering.load();
    if (notAnswering == fShowingNotAnswering)
        return;
    fShowingNotAnswering = notAnswering;
    UpdateUserMode();
    if (fDeviceWindow)
        fDeviceWindow->SetDeviceNotAnswering(notAnswering);
}

void Tfrmmain::btnConnectClick()
{
    btnConnect->setEnabled(false);
    const bool wasConnecting = AppFlags.Connecting.load();
    AppFlags.Connecting = !wasConnecting;
    if (!wasConnecting) {
        AppFlags.TaskStartConnection = true;
        AppFlags.TaskStopConnection = false;
    } else {
        AppFlags.TaskStartConnection = false;
        AppFlags.TaskStopConnection = true;
    }
}

void Tfrmmain::ThdLedTimer()
{
    AppFlags.ThdLedOn = false;
    ThdLed->stop();
    ledCommunicationSignal->SetOn(false);
}

void Tfrmmain::ledCommunicationSignalMouseUp(Qt::KeyboardModifiers modifiers)
{
    if (ActivityLightMouseUp(this, modifiers, fIniFile.get()))
        UpdateUserMode();
}

void Tfrmmain::lblDownloadNewVersionClick()
{
    OpenWithDefaultHandler(CurrentOrvoEdition().InstallerLocation);
    pnlDownloadNewSoftware->setVisible(false);
}

void Tfrmmain::ThdVisualTimer()
{
    ThdVisual->stop();
    try {
        switch (AppFlags.ThdVisualSmachine.load()) {
        case StateResetToIdle:
            StateReset();
            break;
        case StateIdleWaiting:
            StateIdle();
            break;
        case StateConnectingNow:
            StateConnecting();
            break;
        case StateConnectedRunning:
            StateConnected();
            break;
        case StateDisconnectingNow:
            StateDisconnecting();
            break;
        case StateThreadsWaited:
            StateWaitingThreads();
            break;
        case StateEnded:
            AppFlags.ThdVisualEnded = true;
            break;
        case StateDialogCancel:
            StateDialogCancelled();
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        Show(QStringLiteral("Supervisor: ") + QString::fromLocal8Bit(e.what()));
    }

    ShowAnsweringState();
    if (fThreadLogFile && fDeviceWindow && AppFlags.OrvoDeviceCreated.load()) {
        for (QString line = fDeviceWindow->GetNextLog(); !line.isEmpty();
             line = fDeviceWindow->GetNextLog())
            fThreadLogFile->Add(line);
    }
    if (AppFlags.ThdLedOn.load()) {
        sbrPanels[0]->setText(QLocale().toString(QTime::currentTime(), QLocale::LongFormat));
        ledCommunicationSignal->SetOn(true);
        ThdLed->start();
    }
    if (!AppFlags.ThdVisualEnded.load())
        ThdVisual->start();
}

void Tfrmmain::StateReset()
{
    AppFlags.ThdVisualEnded = false;
    AppFlags.TaskEndApplication = fClosing;
    AppFlags.Connecting = false;
    AppFlags.OrvoDeviceClassName.Set(QString());
    AppFlags.TaskCreateDevice = false;
    AppFlags.OrvoDeviceCreated = false;
    AppFlags.TaskStartConnection = false;
    AppFlags.TaskAutomaticStopConnection = false;
    AppFlags.TaskStopConnection = false;
    AppFlags.StopComm = true;
    AppFlags.ThdVisualSmachine = StateIdleWaiting;
    // A click that came before this reset has just been forgotten; the button must not stay
    // disabled waiting for it.
    btnConnect->setEnabled(!fClosing);
    if (fIniFile && fIniFile->SearchForUpdates() && !AppFlags.ThdVersionCheckStarted.load()) {
        fThdCheckNewVersion = std::make_unique<TThreadCheckNewVersion>(OrvoUpdateListUrl,
            CurrentOrvoEdition().Key, [this](const QString& text) { Show(text); });
        fThdCheckNewVersion->start();
        AppFlags.ThdVersionCheckStarted = true;
    }
}

bool Tfrmmain::DefaultConnectionPrompt(const QString& current, QString& chosen)
{
    TOrvoChooseConnection_v2 dialog(this);
    dialog.SetConnectionParameters(current);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    chosen = dialog.GetConnectionParameters();
    return true;
}

void Tfrmmain::StateIdle()
{
    if (AppFlags.TaskEndApplication.load()) {
        AppFlags.ThdVisualSmachine = StateDisconnectingNow;
    } else if (AppFlags.TaskStartConnection.load()) {
        QString current;
        if (fIniFile) {
            fIniFile->ReadFromFile();
            fIniFile->Flush();
            if (fIniFile->FileIsReadOnly())
                Show(OrvoIni::ReadOnlyMessage);
            current = fIniFile->GetConnectionParameters();
        }
        QString chosen;
        if (fConnectionPrompt && fConnectionPrompt(current, chosen)) {
            btnConnect->setIcon(connectionIcon(true));
            if (fIniFile) {
                fIniFile->SetConnectionParameters(chosen);
                fIniFile->Flush();
            }
            if (StartConnection(chosen)) {
                btnConnect->setText(QStringLiteral("&Disconnect"));
                btnConnect->setEnabled(true);
                AppFlags.ThdVisualSmachine = StateConnectingNow;
            } else {
                AppFlags.ThdVisualSmachine = StateDisconnectingNow;
            }
        } else {
            AppFlags.ThdVisualSmachine = StateDialogCancel;
        }
    }
    UpdateCheckEvaluation();
}

bool Tfrmmain::StartConnection(const QString& parameters)
{
    try {
        fThdCommunication = std::make_unique<TThreadCommunication>(parameters);
    } catch (const std::exception& e) {
        Show(QStringLiteral("Invalid connection parameters: ") + QString::fromLocal8Bit(e.what()));
        return false;
    }
    fThdCommunication->SetMessageHandler([this](const QString& text) { Show(text, false); }, this);
    fThdCommunication->SetActivityLog([this](const QString& text) { LogLine(text); });
    Show(QStringLiteral("Communication Thread Created."));
    AppFlags.StopComm = false;
    fThdCommunication->start();
    return fThdCommunication->Enabled();
}

void Tfrmmain::StateConnecting()
{
    if (AppFlags.TaskEndApplication.load()) {
        AppFlags.ThdVisualSmachine = StateDisconnectingNow;
        UpdateCheckEvaluation();
        return;
    }
    if (fThdCommunication && fThdCommunication->State() == TThreadState::Stopped)
        AppFlags.TaskStopConnection = true;
    if (AppFlags.TaskStopConnection.load()) {
        btnConnect->setText(QStringLiteral("&Connect"));
        btnConnect->setIcon(connectionIcon(false));
        btnConnect->setEnabled(true);
        // The thread has given up; it must be gone before the next connection starts one.
        AppFlags.ThdVisualSmachine = StateDisconnectingNow;
    } else if (AppFlags.TaskCreateDevice.load()) {
        if (AppFlags.OrvoDeviceClassName.IsEmpty()) {
            AppFlags.StopComm = true;
            AppFlags.ThdVisualSmachine = StateDisconnectingNow;
        } else {
            OpenDeviceWindow();
        }
    }
    UpdateCheckEvaluation();
}

void Tfrmmain::OpenDeviceWindow()
{
    TClassOrvoDeviceGUI* window = CreateDeviceWindow(AppFlags.OrvoDeviceClassName.Get(), pnlMiddle);
    memActivity->setVisible(false);
    if (!window) {
        AppFlags.TaskCreateDevice = false;
        memActivity->setVisible(true);
        Show(QStringLiteral("Connection Halted!"));
        Show(QStringLiteral("Device Unknown.  Please Upgrade to the latest version."));
        AppFlags.StopComm = true;
        AppFlags.ThdVisualSmachine = StateDisconnectingNow;
        return;
    }
    fDeviceWindow = window;
    if (fThdCommunication)
        fThdCommunication->SetDeviceWindow(window);
    AppFlags.OrvoDeviceCreated = true;
    Show(QStringLiteral("Device Class Created Successfully."));
    AppFlags.ThdVisualSmachine = StateConnectedRunning;

    pnlMiddle->layout()->addWidget(window);
    fSavedSize = size();
    const QSize deviceSize = window->size();
    resize(deviceSize.width() + 8, deviceSize.height() + 78);
    if (fIniFile) {
        window->SetChangeModelEnabled(fIniFile->ChangeModelEnabled());
        window->SetUserType(fIniFile->UserType());
    }
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    sbrPanels[0]->setMinimumWidth(80);
    sbrPanels[2]->setMinimumWidth(90);
    setWindowTitle(fCaptionName + QLatin1Char(' ') + window->windowTitle());
    window->setWindowFlags(Qt::Widget);
    window->show();
    window->setFocus();
    btnConnect->setDefault(false);
}

void Tfrmmain::StateConnected()
{
    if (fDeviceWindow.isNull() || fDeviceWindow->isHidden())
        AppFlags.TaskStopConnection = true;
    if (AppFlags.TaskStopConnection.load()) {
        Show(QStringLiteral("Disconnecting...Please Wait."));
        if (fThdCommunication)
            fThdCommunication->Finish();
        AppFlags.ThdVisualSmachine = StateDisconnectingNow;
    } else if (AppFlags.TaskEndApplication.load()) {
        AppFlags.ThdVisualSmachine = StateDisconnectingNow;
    } else {
        if (!fDeviceWindow->RefreshDeviceForm())
            AppFlags.TaskStopConnection = true;
        if (fThdCommunication && fThdCommunication->Ended())
            AppFlags.TaskStopConnection = true;
    }
    UpdateCheckEvaluation();
}

void Tfrmmain::StateDisconnecting()
{
    if (fThdCommunication) {
        TThreadCommunication* thread = fThdCommunication.get();
        if (thread->Enabled()) {
            for (int i = 0; i < 200 && thread->Enabled(); ++i) {
                QCoreApplication::processEvents();
                thread->Finish();
                QThread::msleep(20);
            }
            if (thread->Enabled())
                Show(QStringLiteral("ThdCommunication Hanged, continues enabled. ThdSmachine = ")
                    + QString::number(uint8_t(thread->State())));
            setWindowTitle(fCaptionName);
            if (waitProcessing([thread] { return !thread->Enabled(); }, 1000, 1))
                Show(QStringLiteral("ThdCommunication Terminated."));
        }
        thread->SetDeviceWindow(nullptr);
        thread->Finish();
        if (waitProcessing([thread] { return thread->isFinished(); }, 500, 2)) {
            fThdCommunication.reset();
        } else {
            // A thread that will not end cannot be destroyed under its own feet; it is left to
            // the operating system rather than crash the console.
            static_cast<void>(fThdCommunication.release());
        }
    }
    waitProcessing([] { return false; }, 1, 200);
    if (fDeviceWindow) {
        TClassOrvoDeviceGUI* window = fDeviceWindow;
        fDeviceWindow = nullptr;
        AppFlags.OrvoDeviceCreated = false;
        window->hide();
        delete window;
    }
    setWindowTitle(fCaptionName);
    btnConnect->setIcon(connectionIcon(false));
    btnConnect->setText(QStringLiteral("&Connect"));
    btnConnect->setEnabled(true);
    btnConnect->setDefault(true);
    btnConnect->setFocus();
    AppFlags.Connecting = false;
    memActivity->setVisible(true);
    if (fSavedSize.isValid())
        resize(qMax(fSavedSize.width(), 490), qMax(fSavedSize.height(), 404));
    sbrPanels[0]->setMinimumWidth(60);
    sbrPanels[2]->setMinimumWidth(90);
    AppFlags.ThdVisualSmachine = StateThreadsWaited;
}

void Tfrmmain::StateWaitingThreads()
{
    AppFlags.ThdVisualSmachine = StateResetToIdle;
    Show(QStringLiteral("ThdVisual. Waiting Threads.  Going to IDLE State"));
    if (AppFlags.TaskEndApplication.load()) {
        AppFlags.ThdVisualSmachine = StateEnded;
        AppFlags.ThdVisualEnded = true;
    }
}

void Tfrmmain::StateDialogCancelled()
{
    btnConnect->setEnabled(true);
    AppFlags.Connecting = false;
    AppFlags.TaskStartConnection = true;
    AppFlags.TaskStopConnection = true;
    AppFlags.ThdVisualSmachine = StateResetToIdle;
}

void Tfrmmain::UpdateCheckEvaluation()
{
    if (!fIniFile || !fIniFile->SearchForUpdates() || AppFlags.ThdVersionCheckRead.load()
        || !fThdCheckNewVersion || !fThdCheckNewVersion->VersionRead())
        return;
    AppFlags.ThdVersionCheckRead = true;
    if (VersionIsOlder(fOwnVersion, fThdCheckNewVersion->VersionEnServidor()))
        pnlDownloadNewSoftware->setVisible(true);
    fThdCheckNewVersion->Finish();
}

void Tfrmmain::closeEvent(QCloseEvent* event)
{
    if (fClosing) {
        event->accept();
        return;
    }
    fClosing = true;
    btnConnect->setEnabled(false);
    AppFlags.TaskEndApplication = true;
    if (!ThdVisual->isActive() && !AppFlags.ThdVisualEnded.load())
        ThdVisual->start();
    waitProcessing([] { return AppFlags.ThdVisualEnded.load(); }, 5000, 1);
    ThdVisual->stop();
    fThdCheckNewVersion.reset();

    LogLine(QStringLiteral("Shutting Down Application."));
    Show(QStringLiteral("Stopping Threads. Please Wait..."));
    if (fThreadLogFile) {
        fThreadLogFile->Finish();
        TThreadLogFile* writer = fThreadLogFile.get();
        waitProcessing([writer] { return !writer->IsRunning(); }, 5000, 1);
        waitProcessing([writer] { return writer->isFinished(); }, 500, 1);
        fThreadLogFile.reset();
    }
    fIniFile.reset();
    event->accept();
}

TClassOrvoDeviceGUI* Tfrmmain::DeviceWindow() const
{
    return fDeviceWindow;
}
