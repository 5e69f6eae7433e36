#pragma once
// A simulated board of the Swift family, one class for the five members. Each answers every page
// its console reads: the forward and reverse detector readings drift slowly and the powers follow
// them through the board's own calibration; the simulator's alarm faults raise alarms (alarm=K:
// SwiftZ and SwiftY alarm K of 16, Swift and SwiftX bit K-1 of the alarm word, Martin sense input
// K, with alarm=4 the bypass input); and every write changes what the next read shows.

#include "devices/models/swift/SwiftParameters.h"
#include "devices/models/swift/SwiftRecords.h"
#include "devices/sim/DevSimParts.h"
#include "devices/sim/DevSimTableModel.h"

#include <QByteArray>

#include <optional>

enum class TSwiftMember : uint8_t { Swift, SwiftX, SwiftY, SwiftZ, Martin };

class TDevSimSwift : public TDevSimTableModel<TSwiftParametersBinaryStruct>
{
public:
    TDevSimSwift(TSwiftMember member, const TDevSimIdentity& identity);

    QString Name() const override;
    void SetRaisedAlarms(uint32_t mask) override { fRaisedAlarms = mask; }

    // The factory table of a member.
    static TSwiftParametersBinaryStruct FactoryTable(
        TSwiftMember member, const TDevSimIdentity& identity);

private:
    std::optional<QByteArray> AnswerModel(
        uint8_t cmd, uint8_t index, const QByteArray& data) override;
    // The boards keep the serial number without the blanks that pad a short one to ten.
    QByteArray StoredSerialNumber(const QByteArray& written) const override
    {
        return written.trimmed();
    }
    bool AlarmBoard() const;
    std::optional<QByteArray> Status(uint8_t index);
    std::optional<QByteArray> Config(uint8_t index) const;
    void ApplyConfigWrite(uint8_t index, const QByteArray& data);
    void ApplyAlarmBoardWrite(uint8_t index, const QByteArray& data);
    void ApplySwiftWrite(uint8_t index, const QByteArray& data);
    // One measurement: the detectors drift, and what the board computes from them follows.
    void Measure();

    TSwiftMember fMember;
    uint32_t fRaisedAlarms = 0;
    TDevSimDrift fForwardAD;
    TDevSimDrift fReverseAD;
    TDevSimDrift fSense;

    TSwiftZStatus fAlarmStatus;
    TSwiftZConfigurableInformation fAlarmConfig;
    // The time thresholds as the board keeps them, tenths of seconds.
    uint32_t fTimeHighTenths = 30;
    uint32_t fTimeLowTenths = 3600;
    TSwiftStatus fSwiftStatus;
    TSwiftConfigurableInformation fSwiftConfig;
    TMartinStatus fMartinStatus;
    TMartinConfigurableInformation fMartinConfig;
    uint8_t fMartinInput = 0;
};

std::unique_ptr<TDevSimModel> CreateDevSimSwift(const TDevSimIdentity& identity);
std::unique_ptr<TDevSimModel> CreateDevSimSwiftX(const TDevSimIdentity& identity);
std::unique_ptr<TDevSimModel> CreateDevSimSwiftY(const TDevSimIdentity& identity);
std::unique_ptr<TDevSimModel> CreateDevSimSwiftZ(const TDevSimIdentity& identity);
std::unique_ptr<TDevSimModel> CreateDevSimMartin(const TDevSimIdentity& identity);
