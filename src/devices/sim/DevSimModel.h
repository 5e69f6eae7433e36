#pragma once
// A simulated device model: what it answers to each request. A model's registry entry carries
// the factory of its simulated device; any other name gets the identity-only model, which
// answers the two identification pages.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

struct TDevSimIdentity
{
    QByteArray SerialNumber = "SIM0000001";
    QByteArray DeviceType = "Simulated device";
    QByteArray CustomerModel = "Simulator";
    QByteArray ModelName = "PloverX";
    QByteArray Description = "Device simulator";
};

class TDevSimModel
{
public:
    virtual ~TDevSimModel() = default;
    virtual QString Name() const = 0;
    // The reply payload (command, index, then data) to a request payload, or nothing when the
    // model does not answer that request.
    virtual std::optional<QByteArray> Answer(const QByteArray& request) = 0;
    // The alarms the simulator's alarm faults raise for the next answer, bit K-1 for alarm K;
    // a model without alarms ignores them.
    virtual void SetRaisedAlarms(uint32_t mask) { (void)mask; }
};

// The model registered for the identity's model name, or the identity-only model.
std::unique_ptr<TDevSimModel> CreateDevSimModel(const TDevSimIdentity& identity);

// Every reply except the identity page 0 begins its data with the serial number's length and
// the serial number.
QByteArray SerialNumberPrefix(const QByteArray& serialNumber);
