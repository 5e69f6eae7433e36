#pragma once
// A device that only identifies itself, as whatever model it is told to be: page 0 of 0x1E
// carries its serial number, device type, customer model and model name (padded with blanks to
// 20 characters, as devices send it), page 1 its description.

#include "devices/sim/DevSimModel.h"

class TDevSimIdentityModel : public TDevSimModel
{
public:
    static constexpr int ModelNameWidth = 20;

    explicit TDevSimIdentityModel(const TDevSimIdentity& identity);

    QString Name() const override;
    std::optional<QByteArray> Answer(const QByteArray& request) override;

private:
    TDevSimIdentity fIdentity;
};
