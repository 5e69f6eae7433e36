#pragma once
// The base of every model window. It owns the model's device-information object, shows the read
// progress on a start-up tab, builds the model's views once the device has been read
// completely, shows the tabs the user type allows, refreshes them on every supervisor tick
// (skipping a tab that is being edited), runs the edit/accept/cancel protocol of the tabs, and
// writes whole parameter tables. A model window declares its tabs, views and write requests and
// overrides the hooks below; it does not re-implement any of this.
//
// The communication thread reaches the window only through IOrvoDeviceInterface: GetNextTask,
// ProcessOrvoFrame and GetId run on that thread, everything else on the GUI thread.

#include "common/OrvoTypesandConstants.h"
#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "devices/framework/OrvoSerialNumber.h"
#include "devices/catalogue/OrvoCatalogue.h"
#include "devices/window/OrvoTabEditor.h"
#include "link/IOrvoDeviceInterface.h"
#include "logging/OrvoLogMem.h"

#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QTabWidget;
class TOrvoDeviceModelTab;

// A window with control hints switched on.
class TClassFormShowHint : public QWidget
{
    Q_OBJECT
public:
    explicit TClassFormShowHint(QWidget* parent = nullptr);
};

class TClassOrvoDeviceGUI : public TClassFormShowHint, public IOrvoDeviceInterface
{
    Q_OBJECT
public:
    // Which tabs a user type sees once the device has been read.
    enum class TTabRole : uint8_t {
        General, // every user
        Status, // every user
        Configuration, // technical and engineer users
        ChangeModel, // technical and engineer users, when changing the model is allowed
        DeviceModel, // engineer users, when the catalogue is enabled and the model has a target
        Technical, // other tabs for technical and engineer users
    };

    explicit TClassOrvoDeviceGUI(QWidget* parent = nullptr);
    ~TClassOrvoDeviceGUI() override;

    // IOrvoDeviceInterface
    bool RefreshDeviceForm() override;
    bool GetLogEnabled() const override { return fLogEnabled.load(); }
    void SetLogEnabled(bool Value) override { fLogEnabled.store(Value); }
    QString GetLogName() const override { return QString(); }
    void SetLogName(const QString& Value) override { fLogName = Value; }
    bool GetIsUpdatingForm() const override { return fIsUpdatingForm.load(); }
    void SetIsUpdatingForm(bool Value) override { fIsUpdatingForm.store(Value); }
    bool GetIsUpdatingDeviceInfo() const override { return fIsUpdatingDeviceInfo.load(); }
    void SetIsUpdatingDeviceInfo(bool Value) override { fIsUpdatingDeviceInfo.store(Value); }
    uint8_t GetFramesReadPercentage() const override { return fFramesReadPorcentage.load(); }
    void SetFramesReadPercentage(uint8_t Value) override { fFramesReadPorcentage.store(Value); }
    bool GetDeviceInformationReadComplete() const override
    {
        return fDeviceInformationReadComplete.load();
    }
    void SetDeviceInformationReadComplete(bool Value) override
    {
        fDeviceInformationReadComplete.store(Value);
    }
    bool GetDeviceClassesCreated() const override { return fDeviceClassesCreated.load(); }
    void SetDeviceClassesCreated(bool Value) override { fDeviceClassesCreated.store(Value); }
    QString GetNextLog() override;
    void Log(const QString& Value) override;
    bool ProcessOrvoFrame(const QByteArray& value) override;
    QString GetId() const override;
    QByteArray GetNextTask() override;

    bool ChangeModelEnabled() const { return fChangeModelEnabled; }
    void SetChangeModelEnabled(bool v) { fChangeModelEnabled = v; }
    TUserType UserType() const { return fUserType; }
    void SetUserType(TUserType v);
    // The model catalogue: whether the settings enable its Device Model tab, and where it is.
    bool CatalogueEnabled() const { return fCatalogueEnabled; }
    void SetCatalogueEnabled(bool v) { fCatalogueEnabled = v; }
    const TOrvoCatalogueSettings& CatalogueSettings() const { return fCatalogueSettings; }
    void SetCatalogueSettings(const TOrvoCatalogueSettings& s) { fCatalogueSettings = s; }
    // Ctrl+Alt+Shift+T: Technical <-> Default (Engineer counts as Default).
    void ToggleUserType();

    TClassOrvoDeviceInfo* OrvoDeviceInfo() const { return fOrvoDeviceInfo.get(); }
    // Every control the window binds to a field of a field list, with the field's name: what
    // the checks over every model compare with what orvo-cli set takes for that field.
    virtual std::vector<std::pair<QWidget*, QString>> BoundFieldControls() const { return {}; }
    TQuintarOrvoDeviceParametersClass* OrvoDeviceNewConfiguration() const
    {
        return fOrvoDeviceNewConfiguration.get();
    }
    QTabWidget* PageControl() const { return pctrl; }
    // How many times the model's views were built (once per complete reading).
    int ViewsBuiltCount() const { return fViewsBuilt; }

    // While the device does not answer, the values on the tabs are the last ones read: a banner
    // above the tabs says so and the device's tabs are greyed out (which also keeps the user from
    // queueing writes nobody would receive). Cleared, the tabs come back and the refreshes show
    // what the device sends again.
    void SetDeviceNotAnswering(bool notAnswering);
    bool DeviceNotAnswering() const { return fDeviceNotAnswering; }

    // Writes a whole new parameter table: `fillAndQueue` fills OrvoDeviceNewConfiguration, converts
    // it to binary and queues the model's configuration and status writes; the window then
    // drops its views, queues every block and reads the device again from scratch.
    void WriteWholeTable(const std::function<void()>& fillAndQueue);
    // "Set Parameters" of the Device Model tab: builds the definition's writes through the
    // model's catalogue target, asks the user, naming the device's model and serial number and
    // the definition's CIU, then queues them and reads the device again from scratch, as a
    // whole-table write does. False when the definition was refused (the refusal is shown, the
    // user is not asked) or the user declined.
    bool SetParametersFromCatalogue(const QString& ciu, const QStringList& lines);

    // The model's configuration file (its registry entry says what it holds), without the file
    // dialogs. Save is refused for a model that has none; Load for a model whose file is a
    // report only, or a file nothing of which can be written. Both say why in `error`; after a
    // load that left something out, `error` names it too.
    bool SaveConfigurationTo(const QString& path, QString* error = nullptr);
    bool LoadConfigurationFrom(const QString& path, QString* error = nullptr);

    // Where errors while building the views go; a message box unless a test replaces it.
    using TErrorReporter = std::function<void(const QString&)>;
    void SetErrorReporter(TErrorReporter r) { fErrorReporter = std::move(r); }
    // Yes-or-no questions to the user; a message box unless a test replaces it.
    using TConfirm = std::function<bool(const QString&)>;
    void SetConfirm(TConfirm c) { fConfirm = std::move(c); }

protected:
    // A loaded configuration file has been queued: an edit in progress of what it writes is
    // over.
    virtual void ConfigurationFileQueued() { }
    // Called from the model window's constructor: the device object (whose constructor queued the
    // first requests) and the unconnected table for whole-table writes.
    void InitializeDevice(std::unique_ptr<TClassOrvoDeviceInfo> info,
        std::unique_ptr<TQuintarOrvoDeviceParametersClass> newConfiguration);
    // The device's edit area of that name; a model window asking for one its definition does not
    // declare is a programming error (std::logic_error).
    const TOrvoEditArea& EditArea(const char* name) const;
    // Adds a tab of the model; only the start-up tab shows until the device has been read.
    void AddDeviceTab(QWidget* page, const QString& caption, TTabRole role);
    // Adds the catalogue's Device Model tab ("tabDeviceModel").
    TOrvoDeviceModelTab* AddDeviceModelTab();

    // Model hooks, all on the GUI thread with the device records locked.
    virtual void BuildDeviceViews() { }
    virtual void DestroyDeviceViews() { }
    virtual void RefreshTabs() { }
    virtual void HideAbsentSynthesizerControls() { }
    // Filter viewers and other views that follow the user type.
    virtual void ApplyViewMode(bool technical) { Q_UNUSED(technical); }
    // Whether a tab shows, given whether its role allows it: a model whose device keeps a mode
    // of its own may show a tab to a user type its role leaves out, or hide one.
    virtual bool TabShown(const QWidget* page, bool allowed) const
    {
        Q_UNUSED(page);
        return allowed;
    }
    // Poll periods: while running in technical mode, in default mode, once the first reading is
    // complete (whatever the user type; the key command then moves between the first two), and
    // while reading.

    void SetFramesRate(const TOrvoFramesRate& r);
    void ReportError(const QString& text);
    // A yes-or-no question to the user (SetConfirm): true for yes, false when nobody answers.
    bool Confirm(const QString& question) const { return fConfirm && fConfirm(question); }
    // Whether `text` may go out as the serial-number write of a model of `form`; when not, says
    // why (ReportError) and nothing is to be written.
    bool SerialNumberComplete(const QString& text, TOrvoSerialNumberForm form);

    TOrvoLogMem fLogs;
    QLabel* lblDeviceNotAnswering = nullptr;
    QTabWidget* pctrl = nullptr;
    QWidget* TabStartup = nullptr;
    QLabel* TabStartup_lblShow = nullptr;
    QLabel* TabStartup_lblUpdatingDevice = nullptr;
    QWidget* tabGeneral = nullptr;
    QLineEdit* tabGeneral_edtSerialNumber = nullptr;

    void closeEvent(QCloseEvent* event) override;

private:
    friend class TOrvoDeviceModelTab;
    struct TTab
    {
        QWidget* Page;
        TTabRole Role;
    };
    void ShowStartupOnly();
    void BuildViews();
    void ShowTabsForUser();
    bool TabAllowed(TTabRole role) const;
    void SelectSecondVisibleTab();
    // The views go and the start-up tab says the device is being updated.
    void ShowTableBeingWritten();

    std::atomic<bool> fLogEnabled { true };
    QString fLogName;
    std::atomic<bool> fDeviceClassesCreated { false };
    std::atomic<uint8_t> fFramesReadPorcentage { 0 };
    std::atomic<bool> fDeviceInformationReadComplete { false };
    std::atomic<bool> fIsUpdatingDeviceInfo { false };
    std::atomic<bool> fIsUpdatingForm { false };
    bool fChangeModelEnabled = false;
    bool fCatalogueEnabled = false;
    TOrvoCatalogueSettings fCatalogueSettings;
    TUserType fUserType = TUserType::Default;
    bool fConfigurationWasVisible = false;
    int fViewsBuilt = 0;
    bool fDeviceNotAnswering = false;

    std::unique_ptr<TClassOrvoDeviceInfo> fOrvoDeviceInfo;
    std::unique_ptr<TQuintarOrvoDeviceParametersClass> fOrvoDeviceNewConfiguration;
    std::vector<TTab> fTabs;
    TErrorReporter fErrorReporter;
    TConfirm fConfirm;
};
