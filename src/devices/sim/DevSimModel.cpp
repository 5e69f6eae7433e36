/*
 * Picks the simulated model for an identity and builds the serial-number prefix that replies begin
 * with.
 */
#include "devices/sim/DevSimModel.h"

#include "devices/registry/OrvoModelRegistry.h"
#include "devices/sim/DevSimIdentityModel.h"

std::unique_ptr<TDevSimModel> CreateDevSimModel(const TDevSimIdentity& identity)
{
    const TOrvoModel* model = FindOrvoModel(QString::fromLatin1(identity.ModelName));
    if (model && model->CreateSimulator)
        return model->CreateSimulator(identity);
    return std::make_unique<TDevSimIdentityModel>(identity);
}

QByteArray SerialNumberPrefix(const QByteArray& serialNumber)
{
    // Cut to 255 bytes so the length fits one byte: 'SIM0000001' gives the byte 10, then the ten
    // characters.
    const QByteArray sn = serialNumber.left(255);
    return QByteArray(1, char(sn.size())) + sn;
}
