/*
 * Hosts the supervisor as its IOrvoSupervisorHost and drives it from a single-shot 100 ms timer,
 * which re-arms itself after each step until the supervisor reports it has ended. The supervisor's
 * requests come back through the private overrides: prompting for connection parameters, creating
 * the communication thread, embedding and removing the device window, updating the connect button
 * and status bar, and running the update check. Settings, the log writer and the update-check
 * thread are owned here. Each use of them checks first, because settings may fail to load and the
 * writer then never exists. On close, the supervisor is stopped first, then the update thread,
 * then the log writer, and the settings last.
 */
#include "shell/frm_main.h"

#include "common/quintarfunctions.h"
#include "config/OrvoEditions.h"
#include "config/OrvoPOrvoIniFile_v2.h"
#include "config/ThdCheckNewVersion.h"
#include "config/UserModeText.h"
#include "devices/catalogue/OrvoCatalogue.h"
#include "devices/window/ClassOrvoDeviceForm.h"
#include "link/ThdCommunication.h"
#include "logging/ThdLogFile.h"
#include "platform/DataFolder.h"
#include "platform/VersionResource.h"
#include "shell/AdministrationAccess.h"
#include "shell/CataloguePasswordDialog.h"
#include "devices/window/DeviceWindowFactory.h"
#include "shell/OpenWithDefaultHandler.h"
#include "shell/OrvoChooseConnection_v2.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Draws a circle with a one-pixel black outline, inset by one pixel, on a transparent square. A
// 14-pixel lamp is therefore a 12-pixel disc.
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

// Green when connected, grey otherwise, sized to the connect button's 32-pixel icon.
QIcon connectionIcon(bool connected)
{
    return QIcon(lamp(connected ? QColor(0, 160, 0) : QColor(170, 170, 170), 32));
}

} // namespace

TOrvoActivityLight::TOrvoActivityLight(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("ledCommunicationSignal"));
    // Starts with an off pixmap so the label is never blank and fOn agrees with what is drawn.
    SetOn(false);
}

void TOrvoActivityLight::SetOn(bool on)
{
    fOn = on;
    setPixmap(lamp(on ? QColor(0, 220, 0) : QColor(0, 70, 0), 14));
}

void TOrvoActivityLight::mouseReleaseEvent(QMouseEvent* event)
{
    // Passes the modifier keys so the handler can tell a plain click from a modified one. The base
    // handler still runs afterwards.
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
    // Set after the widgets exist; SetConnectionPrompt can replace it later.
    fConnectionPrompt = [this](const QString& current, QString& chosen) {
        return DefaultConnectionPrompt(current, chosen);
    };
    FormCreate();
}

Tfrmmain::~Tfrmmain()
{
    // When the window is destroyed without being closed first, this runs the same shutdown, so the
    // supervisor and threads stop before the members go. The fClosing flag makes a later
    // closeEvent return at once.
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
    // Panel 0 holds the activity time, panel 1 the user mode or device state, and panel 2 the
    // version. Only the middle panel stretches.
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
    // Both timers are single-shot. ThdVisualTimer restarts its own timer after each step, so steps
    // never overlap and the period is 100 ms plus the step time. ThdLed keeps the lamp lit for 50
    // ms after the last activity.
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
    // The supervisor takes this window as its host. It must exist before the step timer starts or
    // the connect button can be clicked.
    IOrvoSupervisorHost& host = *this;
    fSupervisor = std::make_unique<TOrvoSupervisor>(host);
    btnConnect->setIcon(connectionIcon(false));

    InstallCataloguePasswordQuestion(this);
    fDataFolder = OrvoDataFolder();
    bool settingsReady = false;
    // When the folder cannot be created or reading or flushing throws, fIniFile ends up null. From
    // then on the program runs with default settings and without a log writer or update check.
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
        // The log writer is created only when settings loaded, and it writes into the data folder.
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

    // Cleared so that EvaluateUpdateCheck acts on the first version read.
    AppFlags.ThdVersionCheckRead = false;
    ThdVisual->start();
}

QString Tfrmmain::ActivityText() const
{
    return memActivity->toPlainText();
}

QString Tfrmmain::StatusPanelText(int panel) const
{
    // An index outside 0..2 yields an empty string instead of reading past the array.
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
    // Without settings, the Default mode's text is shown.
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

void Tfrmmain::btnConnectClick()
{
    // Stays disabled until the supervisor calls EnableConnectButton, so repeated clicks do not
    // queue repeated requests.
    btnConnect->setEnabled(false);
    fSupervisor->ConnectClicked();
}

void Tfrmmain::ThdLedTimer()
{
    AppFlags.ThdLedOn = false;
    ThdLed->stop();
    ledCommunicationSignal->SetOn(false);
}

void Tfrmmain::ledCommunicationSignalMouseUp(Qt::KeyboardModifiers modifiers)
{
    // The status panel is redrawn only when ActivityLightMouseUp returns true. The settings
    // pointer passed to it may be null.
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
    // Stopping first and restarting only when the supervisor has not ended means stepping stops
    // for good once Ended() is true.
    ThdVisual->stop();
    fSupervisor->Step();
    // Drains every queued device log line into the writer until GetNextLog returns an empty
    // string. This happens only while the device-created flag is set and both the writer and the
    // window exist.
    if (fThreadLogFile && fDeviceWindow && AppFlags.OrvoDeviceCreated.load()) {
        for (QString line = fDeviceWindow->GetNextLog(); !line.isEmpty();
             line = fDeviceWindow->GetNextLog())
            fThreadLogFile->Add(line);
    }
    // Each step that finds the flag set stamps the time into panel 0 and restarts the 50 ms ThdLed
    // timer. Steady activity therefore keeps the lamp lit until ThdLedTimer clears the flag.
    if (AppFlags.ThdLedOn.load()) {
        sbrPanels[0]->setText(QLocale().toString(QTime::currentTime(), QLocale::LongFormat));
        ledCommunicationSignal->SetOn(true);
        ThdLed->start();
    }
    if (!fSupervisor->Ended())
        ThdVisual->start();
}

bool Tfrmmain::DefaultConnectionPrompt(const QString& current, QString& chosen)
{
    // Modal dialog pre-filled with the current parameters. Cancelling returns false and leaves
    // `chosen` untouched.
    TOrvoChooseConnection_v2 dialog(this);
    dialog.SetConnectionParameters(current);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    chosen = dialog.GetConnectionParameters();
    return true;
}

bool Tfrmmain::PromptConnection(QString& parameters)
{
    QString current;
    if (fIniFile) {
        // Re-reads the file so that changes made since startup are shown. A read-only file only
        // produces a warning; the prompt still opens.
        fIniFile->ReadFromFile();
        fIniFile->Flush();
        if (fIniFile->FileIsReadOnly())
            Show(OrvoIni::ReadOnlyMessage);
        current = fIniFile->GetConnectionParameters();
    }
    // No prompt or a cancelled prompt returns false with the settings unchanged. Accepted
    // parameters are saved before true is returned.
    if (!fConnectionPrompt || !fConnectionPrompt(current, parameters))
        return false;
    if (fIniFile) {
        fIniFile->SetConnectionParameters(parameters);
        fIniFile->Flush();
    }
    return true;
}

std::unique_ptr<IOrvoConnection> Tfrmmain::CreateConnection(const QString& parameters)
{
    auto thread = std::make_unique<TThreadCommunication>(parameters);
    // Thread messages go to the activity panel without being logged, and activity lines go only to
    // the log file. This window is the handler's context object.
    thread->SetMessageHandler([this](const QString& text) { Show(text, false); }, this);
    thread->SetActivityLog([this](const QString& text) { LogLine(text); });
    return thread;
}

TThreadCommunication* Tfrmmain::CommunicationThread() const
{
    // Null when the supervisor holds no connection, or a connection of another IOrvoConnection
    // type.
    return dynamic_cast<TThreadCommunication*>(fSupervisor->Connection());
}

IOrvoDeviceInterface* Tfrmmain::CreateDeviceWindow(const QString& model)
{
    // The activity memo is hidden only when creation succeeded. On failure the host returns null
    // to the supervisor.
    fDeviceWindow = ::CreateDeviceWindow(model, pnlMiddle);
    if (fDeviceWindow)
        memActivity->setVisible(false);
    return fDeviceWindow.data();
}

void Tfrmmain::ShowDeviceWindow()
{
    // Assumes CreateDeviceWindow succeeded, since the pointer is used without a null check.
    TClassOrvoDeviceGUI* window = fDeviceWindow;
    pnlMiddle->layout()->addWidget(window);
    fSavedSize = size();
    const QSize deviceSize = window->size();
    // The current size is kept for CloseDeviceWindow. The window grows by 8 and 78 pixels around
    // the device, e.g. a 600x400 device gives 608x478.
    resize(deviceSize.width() + 8, deviceSize.height() + 78);
    if (fIniFile) {
        window->SetChangeModelEnabled(fIniFile->ChangeModelEnabled());
        window->SetUserType(fIniFile->UserType());
        window->SetCatalogueEnabled(fIniFile->CatalogueEnabled());
        TIniText ini;
        fIniFile->Load(ini);
        window->SetCatalogueSettings(OrvoCatalogueSettingsFromIni(ini, fDataFolder));
    }
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    sbrPanels[0]->setMinimumWidth(80);
    sbrPanels[2]->setMinimumWidth(90);
    setWindowTitle(fCaptionName + QLatin1Char(' ') + window->windowTitle());
    // setWindowFlags hides the widget, which is why show() comes after it. Qt::Widget embeds the
    // window instead of opening a separate top-level window.
    window->setWindowFlags(Qt::Widget);
    window->show();
    window->setFocus();
    btnConnect->setDefault(false);
}

bool Tfrmmain::DeviceWindowShowing() const
{
    return fDeviceWindow && !fDeviceWindow->isHidden();
}

void Tfrmmain::CloseDeviceWindow()
{
    if (fDeviceWindow) {
        TClassOrvoDeviceGUI* window = fDeviceWindow;
        // The pointer is cleared before deletion, so DeviceWindowShowing and the step timer see no
        // window while it is being destroyed.
        fDeviceWindow = nullptr;
        window->hide();
        delete window;
    }
    setWindowTitle(fCaptionName);
    btnConnect->setDefault(true);
    btnConnect->setFocus();
    memActivity->setVisible(true);
    if (fSavedSize.isValid())
        resize(qMax(fSavedSize.width(), 490), qMax(fSavedSize.height(), 404));
    sbrPanels[0]->setMinimumWidth(60);
    sbrPanels[2]->setMinimumWidth(90);
}

void Tfrmmain::ShowConnectButton(bool connected)
{
    btnConnect->setIcon(connectionIcon(connected));
    btnConnect->setText(connected ? QStringLiteral("&Disconnect") : QStringLiteral("&Connect"));
}

void Tfrmmain::EnableConnectButton(bool enabled)
{
    btnConnect->setEnabled(enabled);
}

void Tfrmmain::SetDeviceNotAnswering(bool notAnswering)
{
    // Stored because UpdateUserMode, also called from the activity light, must keep showing the
    // state.
    fShowingNotAnswering = notAnswering;
    UpdateUserMode();
    if (fDeviceWindow)
        fDeviceWindow->SetDeviceNotAnswering(notAnswering);
}

bool Tfrmmain::StartUpdateCheck()
{
    // Returns false when there are no settings or the check is switched off, so the supervisor
    // knows no thread was started.
    if (!fIniFile || !fIniFile->SearchForUpdates())
        return false;
    fThdCheckNewVersion = std::make_unique<TThreadCheckNewVersion>(
        OrvoUpdateListUrl, CurrentOrvoEdition().Key, [this](const QString& text) { Show(text); });
    fThdCheckNewVersion->start();
    return true;
}

void Tfrmmain::EvaluateUpdateCheck()
{
    // Acts once: it returns until the thread has read a version, and afterwards
    // ThdVersionCheckRead blocks any repeat.
    if (!fIniFile || !fIniFile->SearchForUpdates() || AppFlags.ThdVersionCheckRead.load()
        || !fThdCheckNewVersion || !fThdCheckNewVersion->VersionRead())
        return;
    AppFlags.ThdVersionCheckRead = true;
    // The download panel appears only when this program's version is older than the version read
    // from the server.
    if (VersionIsOlder(fOwnVersion, fThdCheckNewVersion->VersionEnServidor()))
        pnlDownloadNewSoftware->setVisible(true);
    fThdCheckNewVersion->Finish();
}

void Tfrmmain::closeEvent(QCloseEvent* event)
{
    // A second call, from the destructor or a repeated close, accepts at once without repeating
    // the shutdown.
    if (fClosing) {
        event->accept();
        return;
    }
    fClosing = true;
    btnConnect->setEnabled(false);
    // The supervisor advances only in timer steps. The idle step timer is therefore restarted so
    // the wait below, which processes events, can see it reach Ended().
    fSupervisor->RequestClose();
    if (!ThdVisual->isActive() && !fSupervisor->Ended())
        ThdVisual->start();
    OrvoWaitProcessing([this] { return fSupervisor->Ended(); }, 5000, 1, OrvoProcessingPause);
    ThdVisual->stop();
    // The update-check thread is released only after the supervisor has ended.
    fThdCheckNewVersion.reset();

    LogLine(QStringLiteral("Shutting Down Application."));
    Show(QStringLiteral("Stopping Threads. Please Wait..."));
    // The writer stops last so the shutdown lines above still reach the file. The code waits for
    // it to stop running and then for the thread to finish before deleting it.
    if (fThreadLogFile) {
        fThreadLogFile->Finish();
        TThreadLogFile* writer = fThreadLogFile.get();
        OrvoWaitProcessing([writer] { return !writer->IsRunning(); }, 5000, 1, OrvoProcessingPause);
        OrvoWaitProcessing([writer] { return writer->isFinished(); }, 500, 1, OrvoProcessingPause);
        fThreadLogFile.reset();
    }
    fIniFile.reset();
    event->accept();
}

TClassOrvoDeviceGUI* Tfrmmain::DeviceWindow() const
{
    return fDeviceWindow;
}
