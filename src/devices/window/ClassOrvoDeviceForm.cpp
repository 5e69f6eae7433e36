/*
 * Runs one device window: a warning banner above a tab control. The Startup tab shows read
 * progress until all of the device's frames are read. Then the model's views are built once, and
 * the role tabs are shown according to the user type and the enable flags. The communication
 * thread calls GetNextTask and ProcessOrvoFrame, while RefreshDeviceForm updates the views on each
 * tick. Atomic flags keep each of these from being re-entered, and a records lock keeps decoding
 * and view refresh apart. Writing a whole table or a catalogue definition queues device commands,
 * tears the views down and returns to the Startup tab until the next full read rebuilds them.
 */
#include "devices/window/ClassOrvoDeviceForm.h"

#include "devices/configfile/OrvoModelConfigurationFile.h"
#include "devices/registry/OrvoModelRegistry.h"
#include "devices/registry/OrvoCatalogueSetParameters.h"
#include "devices/window/OrvoDeviceModelTab.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

namespace {
QString errorText(const std::exception& e)
{
    return QString::fromLocal8Bit(e.what());
}
} // namespace

TClassFormShowHint::TClassFormShowHint(QWidget* parent)
    : QWidget(parent)
{
    // Tooltips show even while the window is not the active one.
    setAttribute(Qt::WA_AlwaysShowToolTips, true);
}

// ---------------------------------------------------------------------------------------------

TClassOrvoDeviceGUI::TClassOrvoDeviceGUI(QWidget* parent)
    : TClassFormShowHint(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    lblDeviceNotAnswering = new QLabel(
        QStringLiteral("Device not answering. The values shown are the last ones read."), this);
    lblDeviceNotAnswering->setObjectName(QStringLiteral("lblDeviceNotAnswering"));
    lblDeviceNotAnswering->setStyleSheet(QStringLiteral(
        "background:#fff0c0;color:#8a0000;font-weight:bold;padding:4px;border:1px solid #c08000;"));
    lblDeviceNotAnswering->setVisible(false);
    layout->addWidget(lblDeviceNotAnswering);
    pctrl = new QTabWidget(this);
    pctrl->setObjectName(QStringLiteral("pctrl"));
    layout->addWidget(pctrl);

    TabStartup = new QWidget(pctrl);
    TabStartup->setObjectName(QStringLiteral("TabStartup"));
    auto* startup = new QVBoxLayout(TabStartup);
    TabStartup_lblShow
        = new QLabel(QStringLiteral("Retrieving Device Information 0%..."), TabStartup);
    TabStartup_lblShow->setObjectName(QStringLiteral("TabStartup_lblShow"));
    TabStartup_lblUpdatingDevice
        = new QLabel(QStringLiteral("Updating Device... Please Wait."), TabStartup);
    TabStartup_lblUpdatingDevice->setObjectName(QStringLiteral("TabStartup_lblUpdatingDevice"));
    TabStartup_lblUpdatingDevice->setVisible(false);
    startup->addWidget(TabStartup_lblShow);
    startup->addWidget(TabStartup_lblUpdatingDevice);
    startup->addStretch();
    pctrl->addTab(TabStartup, QStringLiteral("Startup"));

    tabGeneral = new QWidget(pctrl);
    tabGeneral->setObjectName(QStringLiteral("tabGeneral"));
    tabGeneral_edtSerialNumber = new QLineEdit(tabGeneral);
    tabGeneral_edtSerialNumber->setObjectName(QStringLiteral("tabGeneral_edtSerialNumber"));
    tabGeneral_edtSerialNumber->setReadOnly(true);
    // Every tab except Startup goes through AddDeviceTab, so fTabs never holds Startup and
    // role-based showing and hiding never touches it.
    AddDeviceTab(tabGeneral, QStringLiteral("General"), TTabRole::General);

    // Virtual key 116 is F5 as well as a lower-case "t"; both have always toggled the mode.
    for (const auto key : { Qt::Key_T, Qt::Key_F5 }) {
        // Ctrl+Alt+Shift with T or F5 toggles the user type; the shortcut context limits it to
        // this window and its children.
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &TClassOrvoDeviceGUI::ToggleUserType);
    }
    // ReportError and SetParametersFromCatalogue go through these two members; each shows a modal
    // box titled with the window's title.
    fErrorReporter
        = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
    fConfirm = [this](const QString& question) {
        return QMessageBox::question(this, windowTitle(), question) == QMessageBox::Yes;
    };
}

TClassOrvoDeviceGUI::~TClassOrvoDeviceGUI()
{
    // Views refer to the device's filters and synthesizers: they go first.
    DestroyDeviceViews();
    fOrvoDeviceInfo.reset();
}

void TClassOrvoDeviceGUI::InitializeDevice(std::unique_ptr<TClassOrvoDeviceInfo> info,
    std::unique_ptr<TQuintarOrvoDeviceParametersClass> newConfiguration)
{
    // Cleared so that the new device's views are built afresh once it is fully read.
    fDeviceInformationReadComplete = false;
    fDeviceClassesCreated = false;
    fOrvoDeviceInfo = std::move(info);
    fOrvoDeviceNewConfiguration = std::move(newConfiguration);
    if (fOrvoDeviceInfo) {
        fOrvoDeviceInfo->SetLogicalInformationPollingMode(true);
        for (const TOrvoEditArea& area : fOrvoDeviceInfo->Definition().EditAreas)
            fOrvoDeviceInfo->ResetEditing(area);
    }
    ShowStartupOnly();
}

const TOrvoEditArea& TClassOrvoDeviceGUI::EditArea(const char* name) const
{
    // Throws logic_error when there is no device or its model declares no area of that name, so it
    // never returns a dangling reference.
    const TOrvoEditArea* area
        = fOrvoDeviceInfo ? FindEditArea(fOrvoDeviceInfo->Definition(), name) : nullptr;
    if (!area)
        throw std::logic_error(std::string("the model declares no edit area ") + name);
    return *area;
}

void TClassOrvoDeviceGUI::AddDeviceTab(QWidget* page, const QString& caption, TTabRole role)
{
    pctrl->addTab(page, caption);
    // A new tab starts hidden; ShowTabsForUser decides later whether the user sees it.
    pctrl->setTabVisible(pctrl->indexOf(page), false);
    fTabs.push_back({ page, role });
}

TOrvoDeviceModelTab* TClassOrvoDeviceGUI::AddDeviceModelTab()
{
    auto* tab = new TOrvoDeviceModelTab(this);
    AddDeviceTab(tab, QStringLiteral("Device Model"), TTabRole::DeviceModel);
    return tab;
}

void TClassOrvoDeviceGUI::ShowStartupOnly()
{
    // Shows only Startup and forgets that Configuration was visible, so the next time it appears
    // ShowTabsForUser selects the second visible tab again.
    for (int i = 0; i < pctrl->count(); ++i)
        pctrl->setTabVisible(i, pctrl->widget(i) == TabStartup);
    pctrl->setCurrentWidget(TabStartup);
    fConfigurationWasVisible = false;
}

QString TClassOrvoDeviceGUI::GetNextLog()
{
    // The device's own log lines come first; the window's lines are returned only when the device
    // has none waiting, one line per call.
    if (fOrvoDeviceInfo) {
        const QString line = fOrvoDeviceInfo->GetNextLog();
        if (!line.isEmpty())
            return line;
    }
    return fLogs.GetNextLogLine();
}

void TClassOrvoDeviceGUI::Log(const QString& Value)
{
    fLogs.Add(fLogName + QStringLiteral(": ") + Value);
}

bool TClassOrvoDeviceGUI::ProcessOrvoFrame(const QByteArray& value)
{
    bool idle = false;
    // Only one frame is decoded at a time. A call that finds the flag already set returns false
    // without touching the device, and any exception counts as a failed frame.
    if (!fIsUpdatingDeviceInfo.compare_exchange_strong(idle, true))
        return false;
    bool ok = false;
    try {
        ok = fOrvoDeviceInfo && fOrvoDeviceInfo->ProcessOrvoFrame(value);
    } catch (...) {
        ok = false;
    }
    // Reached on every path, because the catch-all lets nothing escape, so the flag never stays
    // set.
    fIsUpdatingDeviceInfo.store(false);
    return ok;
}

QString TClassOrvoDeviceGUI::GetId() const
{
    return fOrvoDeviceInfo ? QString::number(fOrvoDeviceInfo->IdDevice()) : QString();
}

QByteArray TClassOrvoDeviceGUI::GetNextTask()
{
    if (!fOrvoDeviceInfo)
        return {};
    const QByteArray task = fOrvoDeviceInfo->GetNextTask();
    // The list is sorted after a task is taken, so the next call takes from the sorted list.
    fOrvoDeviceInfo->Tasks().SortList();
    return task;
}

bool TClassOrvoDeviceGUI::RefreshDeviceForm()
{
    bool idle = false;
    // A refresh already in progress is not re-entered; every path of this method returns true.
    if (!fIsUpdatingForm.compare_exchange_strong(idle, true))
        return true;
    try {
        if (fOrvoDeviceInfo) {
            const uint8_t percentage = fOrvoDeviceInfo->FramesReadPercentage();
            fFramesReadPorcentage = percentage;
            // Complete only at exactly 100. Below that, the startup text shows the percentage and
            // every role tab stays hidden.
            fDeviceInformationReadComplete = percentage == 100;
            if (percentage < 100) {
                TabStartup_lblShow->setText(QStringLiteral("Retrieving Device Information ")
                    + QString::number(percentage) + QStringLiteral("% ..."));
                for (const TTab& t : fTabs)
                    pctrl->setTabVisible(pctrl->indexOf(t.Page), false);
            } else {
                // The decoder must not change the records under the views; a refresh that
                // meets a decode in progress simply waits for the next tick.
                auto lock = fOrvoDeviceInfo->TryLockRecords();
                if (lock.owns_lock()) {
                    // Views are built once per full read; later ticks only show the tabs and
                    // refresh them.
                    if (!fDeviceClassesCreated)
                        BuildViews();
                    else {
                        ShowTabsForUser();
                        RefreshTabs();
                    }
                }
            }
            // Set on every tick with a leading space, whether or not the records were locked.
            tabGeneral_edtSerialNumber->setText(QLatin1Char(' ') + fOrvoDeviceInfo->SerialNumber());
        }
    } catch (...) {
        // A failed refresh is tried again on the next tick.
    }
    // Released after a caught failure as well as after success.
    fIsUpdatingForm.store(false);
    return true;
}

void TClassOrvoDeviceGUI::BuildViews()
{
    // The two stages are caught separately. A failed parameter update still lets the views be
    // built, each failure is reported, and the window still leaves the startup state.
    try {
        fOrvoDeviceInfo->UpdateDeviceInformationFromParameters();
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("** Excepcion : ") + errorText(e));
    } catch (...) {
        ReportError(QStringLiteral("** Excepcion : ") + QStringLiteral("unknown error"));
    }
    try {
        BuildDeviceViews();
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("** Excepcion en FilterViewers : ") + errorText(e));
    } catch (...) {
        ReportError(
            QStringLiteral("** Excepcion en FilterViewers : ") + QStringLiteral("unknown error"));
    }
    ++fViewsBuilt;
    fDeviceClassesCreated = true;
    TabStartup_lblUpdatingDevice->setVisible(false);
    // The first-read rates apply after every build, whatever the user type; only ToggleUserType
    // switches to the technical or default rates.
    SetFramesRate(fOrvoDeviceInfo->Definition().FirstReadRates);
    // Any type other than Default, Engineer included, gets the technical view.
    ApplyViewMode(fUserType != TUserType::Default);
    HideAbsentSynthesizerControls();
    ShowTabsForUser();
    // Startup is hidden here by hand because ShowTabsForUser only handles the pages in fTabs.
    pctrl->setTabVisible(pctrl->indexOf(TabStartup), false);
    SelectSecondVisibleTab();
}

bool TClassOrvoDeviceGUI::TabAllowed(TTabRole role) const
{
    const bool technical = fUserType != TUserType::Default;
    switch (role) {
    case TTabRole::General:
    case TTabRole::Status:
        return true;
    case TTabRole::Configuration:
    case TTabRole::Technical:
        return technical;
    case TTabRole::ChangeModel:
        return technical && fChangeModelEnabled;
    // DeviceModel is the only role that needs Engineer rather than any non-Default type, and the
    // only one that asks the device itself.
    case TTabRole::DeviceModel:
        return fCatalogueEnabled && fUserType == TUserType::Engineer && fOrvoDeviceInfo
            && OrvoHasCatalogueTarget(*fOrvoDeviceInfo);
    }
    return false;
}

void TClassOrvoDeviceGUI::ShowTabsForUser()
{
    bool configurationVisible = false;
    for (const TTab& t : fTabs) {
        // TabShown receives each page together with the role's answer, and its result decides
        // visibility.
        const bool allowed = TabShown(t.Page, TabAllowed(t.Role));
        pctrl->setTabVisible(pctrl->indexOf(t.Page), allowed);
        if (t.Role == TTabRole::Configuration && allowed)
            configurationVisible = true;
    }
    // A tab is selected only when Configuration turns visible, not on every refresh, so the tab
    // the user picked is not overridden on each tick.
    if (configurationVisible && !fConfigurationWasVisible)
        SelectSecondVisibleTab();
    fConfigurationWasVisible = configurationVisible;
}

void TClassOrvoDeviceGUI::SelectSecondVisibleTab()
{
    // Example: with General, Status and Configuration visible in that order, Status is selected.
    // With General alone, the second loop selects General. With no tab visible, nothing changes.
    int seen = 0;
    for (int i = 0; i < pctrl->count(); ++i) {
        if (!pctrl->isTabVisible(i))
            continue;
        if (++seen == 2) {
            pctrl->setCurrentIndex(i);
            return;
        }
    }
    for (int i = 0; i < pctrl->count(); ++i) {
        if (pctrl->isTabVisible(i)) {
            pctrl->setCurrentIndex(i);
            return;
        }
    }
}

void TClassOrvoDeviceGUI::SetDeviceNotAnswering(bool notAnswering)
{
    if (notAnswering == fDeviceNotAnswering)
        return;
    fDeviceNotAnswering = notAnswering;
    lblDeviceNotAnswering->setVisible(notAnswering);
    // Only the role pages are disabled; Startup stays usable.
    for (const TTab& t : fTabs)
        t.Page->setEnabled(!notAnswering);
}

void TClassOrvoDeviceGUI::SetUserType(TUserType v)
{
    // Stores the type only. Tabs follow at the next ShowTabsForUser and the view mode at the next
    // build; no rates change.
    fUserType = v;
}

void TClassOrvoDeviceGUI::ToggleUserType()
{
    // Technical goes to Default, and every other type, Engineer included, goes to Technical, so an
    // Engineer loses that type on the first toggle.
    const bool becomeTechnical = fUserType != TUserType::Technical;
    fUserType = becomeTechnical ? TUserType::Technical : TUserType::Default;
    if (fOrvoDeviceInfo) {
        const TOrvoDeviceDefinition& d = fOrvoDeviceInfo->Definition();
        SetFramesRate(becomeTechnical ? d.TechnicalRates : d.DefaultUserRates);
    }
    // Tabs are not touched here; the next refresh's ShowTabsForUser shows or hides them for the
    // new type.
    ApplyViewMode(becomeTechnical);
}

void TClassOrvoDeviceGUI::SetFramesRate(const TOrvoFramesRate& r)
{
    if (fOrvoDeviceInfo)
        fOrvoDeviceInfo->SetFramesRate(r.Init, r.Info, r.Config, r.Status, r.Vars);
}

void TClassOrvoDeviceGUI::ReportError(const QString& text)
{
    // Logged even when no reporter is set.
    Log(text);
    if (fErrorReporter)
        fErrorReporter(text);
}

bool TClassOrvoDeviceGUI::SerialNumberComplete(const QString& text, TOrvoSerialNumberForm form)
{
    const QString problem = OrvoSerialNumberProblem(text, form);
    // An empty problem text means the serial number has the required form. Otherwise the text
    // completes the message "it takes ...", and false tells the caller not to write.
    if (problem.isEmpty())
        return true;
    ReportError(
        QStringLiteral("The serial number \"%1\" is not written: it takes %2.").arg(text, problem));
    return false;
}

void TClassOrvoDeviceGUI::WriteWholeTable(const std::function<void()>& fillAndQueue)
{
    if (!fOrvoDeviceInfo || !fOrvoDeviceNewConfiguration)
        return;
    // The order matters. Pending tasks are cleared first, then the caller fills the table and
    // queues its own commands. Next the frames already read are forgotten and the views are torn
    // down. Only then are the block writes queued, behind the caller's commands.
    fOrvoDeviceInfo->ClearAllTasks();
    if (fillAndQueue)
        fillAndQueue();
    fOrvoDeviceInfo->ClearFramesReadOk();
    ShowTableBeingWritten();
    const TQuintarOrvoDeviceParametersClass& table = *fOrvoDeviceNewConfiguration;
    const uint8_t blockWrite = OrvoBlockWriteCommand(table.BufferSize());
    // A zero command from OrvoBlockWriteCommand for this buffer size queues no block writes.
    if (blockWrite) {
        // In the unit the device takes, which may be smaller than the blocks it is read in.
        for (const QByteArray& body :
            OrvoTableWriteBodies(table, fOrvoDeviceInfo->Definition().BlockWriteUnit))
            fOrvoDeviceInfo->AddCommandSetToTaskList(blockWrite, 0, body);
    }
    const uint8_t p = fOrvoDeviceInfo->Definition().TableWriteRate;
    // All five polling rates take the model's table-write rate until something sets them again.
    SetFramesRate({ p, p, p, p, p });
}

void TClassOrvoDeviceGUI::ShowTableBeingWritten()
{
    DestroyDeviceViews();
    ShowStartupOnly();
    // Cleared after the views are destroyed, so the next fully read refresh builds them anew.
    fDeviceClassesCreated = false;
    TabStartup_lblUpdatingDevice->setVisible(true);
}

bool TClassOrvoDeviceGUI::SetParametersFromCatalogue(const QString& ciu, const QStringList& lines)
{
    if (!fOrvoDeviceInfo)
        return false;
    QString model = fOrvoDeviceInfo->CustomerModel().trimmed();
    // An empty customer model falls back to the definition's model name in the question.
    if (model.isEmpty())
        model = QString::fromLatin1(fOrvoDeviceInfo->Definition().ModelName);
    // A definition that cannot be written is refused before the user is asked about it.
    const TOrvoCatalogueImage image = OrvoPrepareCatalogueDefinition(*fOrvoDeviceInfo, ciu, lines);
    if (!image.Refusal.isEmpty()) {
        ReportError(image.Refusal);
        return false;
    }
    // The question says what the prepared writes replace: some models' targets write the
    // configuration as well as the table, others the table alone.
    const uint8_t blockWrite = fOrvoDeviceInfo->Definition().BlockWriteCommand;
    // Any prepared write whose command differs from the block-write command counts as touching the
    // configuration. With no such write, the question says the configuration stays.
    const bool configuration = std::any_of(image.Writes.cbegin(), image.Writes.cend(),
        [blockWrite](const TOrvoCatalogueWrite& w) { return w.Cmd != blockWrite; });
    const QString question
        = QStringLiteral("Write the catalogue definition %1 into the device %2, serial number "
                         "%3? %4")
              .arg(ciu.trimmed(), model, fOrvoDeviceInfo->SerialNumber().trimmed(),
                  configuration
                      ? QStringLiteral("Its parameter table and configuration will be replaced.")
                      : QStringLiteral("Its parameter table will be replaced; its configuration "
                                       "stays as it is."));
    // The question is a dialog of its own: the connection supervisor may close and delete this
    // window meanwhile (the device was unplugged), and the definition is then written nowhere.
    const QPointer<TClassOrvoDeviceGUI> self(this);
    // self is checked after the dialog returns; a window deleted meanwhile leaves it null, and
    // nothing is queued.
    if (!fConfirm || !fConfirm(question) || !self)
        return false;
    OrvoQueueCatalogueImage(*fOrvoDeviceInfo, ciu, image);
    ShowTableBeingWritten();
    return true;
}

namespace {

const TOrvoModelConfigurationFile* configurationFileOf(const TClassOrvoDeviceInfo* device)
{
    // No device or no known model yields nullptr, which both callers report as a file the model
    // lacks.
    const TOrvoModel* model = device ? OrvoModelOf(*device) : nullptr;
    return model ? &model->ConfigurationFile : nullptr;
}

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool TClassOrvoDeviceGUI::SaveConfigurationTo(const QString& path, QString* error)
{
    const TOrvoModelConfigurationFile* file = configurationFileOf(fOrvoDeviceInfo.get());
    if (!file || !file->Text)
        return fail(error, QStringLiteral("This model has no configuration file."));
    QString text;
    {
        // The records are locked only while the text is made; the file is written after the lock
        // is released.
        const auto lock = fOrvoDeviceInfo->LockRecords();
        // The file describes the device, not an edit in progress.
        text = file->Text(*fOrvoDeviceInfo);
    }
    return WriteConfigurationFileText(path, text, error);
}

bool TClassOrvoDeviceGUI::LoadConfigurationFrom(const QString& path, QString* error)
{
    const TOrvoModelConfigurationFile* file = configurationFileOf(fOrvoDeviceInfo.get());
    if (!file || !file->LoadPlan)
        return fail(error, QStringLiteral("This model's configuration file cannot be loaded."));
    QString readError;
    const std::optional<QString> text = ReadConfigurationFileText(path, &readError);
    if (!text)
        return fail(error, readError);
    const TOrvoConfigurationLoadPlan plan = file->LoadPlan(*text);
    // A plan that is not Complete, or that cannot be queued, fails with its problems joined by
    // spaces. When it lists no problems, a generic message is used instead.
    if (!plan.Complete || !QueueConfigurationLoadPlan(*fOrvoDeviceInfo, plan))
        return fail(error,
            plan.Problems.isEmpty()
                ? QStringLiteral("The file is not a configuration file: nothing was written.")
                : plan.Problems.join(QLatin1Char(' ')));
    ConfigurationFileQueued();
    // On success, error still receives any problems the plan listed, joined by spaces, and is
    // empty when it listed none.
    if (error)
        *error = plan.Problems.join(QLatin1Char(' '));
    return true;
}

void TClassOrvoDeviceGUI::closeEvent(QCloseEvent* event)
{
    // Closing only hides the window: the communication thread may still be inside GetNextTask or
    // ProcessOrvoFrame, so the device object lives until the main window has stopped the thread
    // and destroys the window. The supervisor sees the hidden window and ends the connection.
    event->accept();
}
