/*
 * Answers only identity requests, from the identity it was built with. Each text is cut to 255
 * bytes so that its length fits the one byte sent before it.
 */
#include "devices/sim/DevSimIdentityModel.h"

namespace {

constexpr char IdentityCommand = 0x1E;

QByteArray limited(const QByteArray& text)
{
    return text.left(255);
}

} // namespace

TDevSimIdentityModel::TDevSimIdentityModel(const TDevSimIdentity& identity)
    : fIdentity(identity)
{
}

QString TDevSimIdentityModel::Name() const
{
    return QString::fromLatin1(fIdentity.ModelName);
}

std::optional<QByteArray> TDevSimIdentityModel::Answer(const QByteArray& request)
{
    if (request.size() < 2 || request.at(0) != IdentityCommand)
        return std::nullopt;
    const char page = request.at(1);
    // The reply repeats the request's command and page bytes.
    QByteArray reply = request.left(2);
    // Page 0 sends four length bytes, then the texts. Unlike every other reply, it has no serial
    // number prefix.
    if (page == 0) {
        const QByteArray sn = limited(fIdentity.SerialNumber);
        const QByteArray type = limited(fIdentity.DeviceType);
        const QByteArray customer = limited(fIdentity.CustomerModel);
        const QByteArray model = limited(fIdentity.ModelName.leftJustified(ModelNameWidth, ' '));
        for (const QByteArray* t : { &sn, &type, &customer, &model })
            reply.append(char(t->size()));
        reply += sn + type + customer + model;
        return reply;
    }
    if (page == 1) {
        const QByteArray description = limited(fIdentity.Description);
        reply += SerialNumberPrefix(fIdentity.SerialNumber);
        reply.append(char(description.size()));
        reply += description;
        return reply;
    }
    // Any other page gets no reply.
    return std::nullopt;
}
