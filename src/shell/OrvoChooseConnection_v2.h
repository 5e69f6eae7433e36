#pragma once
// The modal dialog in which the user chooses how to reach the device before every connection.
// Only the wired serial port works; the packed-data kinds are shown disabled, USB and the SMS
// modem are hidden. The port list follows the ports present, so plugging in an adapter while the
// dialog is open makes its port appear.
//
// Windows lists ports as " COM n". Elsewhere ports have no numbers: the list shows each system
// location (" /dev/ttyUSB0") followed by its stable /dev/serial/by-id/ names, and the user may
// type any other location (a pseudo-terminal, an adapter the system does not list).
//
// The fast-mode box applies to the serial port only; it starts unchecked unless the string the
// dialog is given says FAST.

#include <QDialog>
#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;
class QFrame;

class TOrvoChooseConnection_v2 : public QDialog
{
    Q_OBJECT
public:
    // Where the port list comes from; tests plug and unplug ports through it.
    struct TPortSource
    {
        std::function<QStringList()> Names;
        std::function<QList<QPair<QString, QString>>()> Aliases;
    };
    static TPortSource SystemPorts();

    explicit TOrvoChooseConnection_v2(QWidget* owner = nullptr, TPortSource ports = SystemPorts());

    void SetConnectionParameters(const QString& value);
    QString GetConnectionParameters() const { return fConnectionParameters; }

    // Rebuilds the port list now (the refresh button and the timer do the same).
    void UpdateComPorts();

    static constexpr int RefreshIntervalMs = 100;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void btnAcceptClick();
    void EnableGroups();
    void UpdateAcceptButton();
    // The port field of the connection string for the current choice; empty when none is usable.
    QString ChosenPort() const;
    QStringList PortItems() const;
    void SelectPort(const QString& field);

    TPortSource fPorts;
    QString fConnectionParameters;

    QFrame* pnlCentral = nullptr;
    QFrame* pnlInferior = nullptr;
    QLabel* lblSeleccionar = nullptr;
    QRadioButton* rbnPackedData = nullptr;
    QGroupBox* gbxEthernet = nullptr;
    QLabel* lblServerAddress = nullptr;
    QLabel* lblServerPort = nullptr;
    QRadioButton* rbnUDPIP = nullptr;
    QRadioButton* rbnTCPIP = nullptr;
    QLineEdit* edtDireccionRed = nullptr;
    QSpinBox* speServerPort = nullptr;
    QRadioButton* rbnDirectLink = nullptr;
    QGroupBox* gbxDirectLink = nullptr;
    QRadioButton* rbnCOM = nullptr;
    QRadioButton* rbnUSB = nullptr;
    QRadioButton* rbnSMSModem = nullptr;
    QFrame* pnlSerialConnection = nullptr;
    QLabel* lblSerialPort = nullptr;
    QComboBox* cbxChooseComPort = nullptr;
    QPushButton* btnUpdateComPorts = nullptr;
    QLabel* lblBaudRate = nullptr;
    QComboBox* cbxBaud = nullptr;
    QLabel* lblConnTimeout = nullptr;
    QSpinBox* speTimeout = nullptr;
    QLabel* lblConnTimeoutmseg = nullptr;
    QGroupBox* gbxDirectConnectionFlowControl = nullptr;
    QRadioButton* rbnFlowControlDirectConnectionRTSCTS = nullptr;
    QRadioButton* rbnFlowControlDirectConnectionDTRDSR = nullptr;
    QRadioButton* rbnFlowControlDirectConnectionNone = nullptr;
    QLabel* lblRetries = nullptr;
    QSpinBox* speCommRetries = nullptr;
    QCheckBox* cbxFastMode = nullptr;
    QPushButton* btnAccept = nullptr;
    QPushButton* btnCancel = nullptr;
    QTimer* tmrUpdateComPorts = nullptr;
    QButtonGroup* grpFlowControl = nullptr;
};
