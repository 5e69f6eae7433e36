// orvo-cli load: writes a configuration file into the device the way the window's "Update
// Repeater Information" does, then reads the configuration pages again and confirms that the
// device holds what the file holds.

#include "CliCommands.h"
#include "CliReadSession.h"

#include "devices/models/plover/PloverXConfigFile.h"
#include "devices/models/plover/PloverXDeviceInfo.h"
#include "devices/models/plover/PloverXRequests.h"

#include <QFileInfo>

#include <array>
#include <atomic>
#include <mutex>

namespace {

// What the device reports for a page the plan wrote, in the form the file holds it.
QByteArray reportedPage(TClassOrvoDeviceInfoPloverX& d, uint8_t page)
{
    const TPloverConfigurableInformation c = d.DeviceConfigurableInformation();
    switch (page) {
    case 0:
        return PloverX::ConfigPage0Body(c);
    case 1:
        return PloverX::ConfigPage1Body(c);
    default:
        return PloverX::ConfigPage2Body(d.InfoChainUplink(), d.InfoChainDownlink());
    }
}

QString writeName(const PloverX::TPlannedWrite& w)
{
    return w.Cmd == OrvoCommand::SerialNumberWrite ? QStringLiteral("serial number")
                                                   : QStringLiteral("CFG%1").arg(w.Index);
}

} // namespace

QString CliLoadHelp()
{
    return QStringLiteral("  load     FILE ") + CliLinkOptionsHelp()
        + QStringLiteral(
            "\n"
            "             Writes a PloverX configuration file into the device, as the\n"
            "             console's \"Update Repeater Information\" does (CFG1, CFG2,\n"
            "             the serial number, CFG0; a page with missing or damaged\n"
            "             values is left out and named), then reads the pages again\n"
            "             and confirms the device holds them. A file without the\n"
            "             complete machine section writes nothing.\n");
}

int CliLoad(const QStringList& args, QTextStream& out, QTextStream& err)
{
    TCliLinkOptions o;
    QString path;
    const QString usage
        = ParseCliLinkOptions(args, o, [&path](const QStringList& a, qsizetype& i, QString& error) {
              if (a.at(i).startsWith(QLatin1String("--")))
                  return false;
              if (!path.isEmpty()) {
                  error = QStringLiteral("load takes one file");
                  return false;
              }
              path = a.at(i);
              return true;
          });
    if (!usage.isEmpty() || path.isEmpty())
        return CliUsageError(err, usage.isEmpty() ? QStringLiteral("load needs a FILE") : usage);

    // The file is checked before the device is touched: a file that cannot be used writes
    // nothing at all.
    QString error;
    const std::optional<QString> text = ReadConfigurationFileText(path, &error);
    if (!text) {
        err << "orvo-cli: " << error << "\n";
        return CliBadFile;
    }
    const PloverX::TConfigurationLoadPlan plan = PloverX::ConfigurationLoadPlan(*text);
    for (const QString& problem : plan.Problems)
        err << "orvo-cli: " << QFileInfo(path).fileName() << ": " << problem << "\n";
    if (!plan.Complete || plan.Writes.isEmpty()) {
        if (plan.Complete)
            err << "orvo-cli: nothing in " << QFileInfo(path).fileName()
                << " can be written; nothing was written\n";
        return CliBadFile;
    }

    // Which replies came once the plan's last write had gone out.
    const PloverX::TPlannedWrite& last = plan.Writes.last();
    const QByteArray lastFrame = OrvoBuildRequest(last.Cmd, last.Index, last.Body);
    std::atomic<bool> armed { false };
    std::atomic<bool> lastSent { false };
    std::array<std::atomic<int>, 3> freshPages {};
    TCliDeviceSession session(o, err);
    const int opened = session.Open(
        [&](const QByteArray& task) {
            if (armed.load() && task == lastFrame)
                lastSent.store(true);
        },
        [&](TOrvoCmd reply) {
            if (lastSent.load() && reply.Cmd == OrvoCommand::Config && reply.Index < 3)
                ++freshPages[reply.Index];
        });
    if (opened != CliOk)
        return opened;
    if (session.ModelName() != QLatin1String("PloverX")) {
        err << "orvo-cli: the device is a " << session.ModelName()
            << "; configuration files can be loaded into PloverX devices only (a Plover's file "
               "is a report)\n";
        return CliFailed;
    }
    if (const int r = session.ReadAll(); r != CliOk)
        return r;
    auto& device = static_cast<TClassOrvoDeviceInfoPloverX&>(session.DeviceInfo());
    armed.store(true);
    PloverX::QueueConfigurationLoadPlan(device, plan);
    const int bound = 3 * (int(plan.Writes.size()) + 6) * session.ExchangeBoundMs() + 5000;
    const int result = session.WaitUntil(
        [&] {
            return lastSent.load() && freshPages[0].load() > 0 && freshPages[1].load() > 0
                && freshPages[2].load() > 0;
        },
        bound, QStringLiteral("the writing and the reading back"));
    if (result != CliOk)
        return result;

    QStringList written;
    QStringList differing;
    for (const PloverX::TPlannedWrite& w : plan.Writes) {
        written << writeName(w);
        const bool held = w.Cmd == OrvoCommand::SerialNumberWrite
            ? device.SerialNumber() == QString::fromLatin1(w.Body)
            : reportedPage(device, w.Index) == w.Body;
        if (!held)
            differing << writeName(w);
    }
    if (!differing.isEmpty()) {
        err << "orvo-cli: the device does not hold what was written: "
            << differing.join(QStringLiteral(", ")) << "\n";
        return CliFailed;
    }
    out << "Wrote " << written.join(QStringLiteral(", ")) << " to " << session.ModelName() << " "
        << device.SerialNumber().trimmed() << "; read back, the device holds them.\n";
    return plan.Problems.isEmpty() ? CliOk : CliBadFile;
}
