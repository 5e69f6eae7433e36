// orvo-cli load: writes a configuration file into the device the way the window's "Update
// Repeater Information" does, then reads the written pages again and confirms that the device
// holds what the file holds.

#include "CliCommands.h"
#include "CliExchangeRecord.h"
#include "CliOptions.h"
#include "CliReadSession.h"

#include "devices/configfile/OrvoModelConfigurationFile.h"
#include "devices/framework/OrvoDeviceFrames.h"
#include "devices/registry/OrvoModelRegistry.h"

#include <QFileInfo>

#include <vector>

namespace {

// The registered models whose configuration files can be loaded, with the plan each makes of
// the file.
struct TCandidate
{
    const TOrvoModel* Model = nullptr;
    TOrvoConfigurationLoadPlan Plan;
    bool Usable() const { return Plan.Complete && !Plan.Writes.isEmpty(); }
};

std::vector<TCandidate> candidates(const QString& text)
{
    std::vector<TCandidate> out;
    for (const TOrvoModel& m : OrvoModels()) {
        if (m.ConfigurationFile.LoadPlan)
            out.push_back({ &m, m.ConfigurationFile.LoadPlan(text) });
    }
    return out;
}

QStringList loadableNames()
{
    QStringList names;
    for (const TOrvoModel& m : OrvoModels()) {
        if (m.ConfigurationFile.LoadPlan)
            names << m.Name;
    }
    return names;
}

// Tells why nothing of the plan can be written; returns the exit code.
int refusePlan(QTextStream& err, const QString& fileName, const TOrvoConfigurationLoadPlan& plan)
{
    for (const QString& problem : plan.Problems)
        err << "orvo-cli: " << fileName << ": " << problem << "\n";
    if (plan.Complete)
        err << "orvo-cli: nothing in " << fileName << " can be written; nothing was written\n";
    return CliBadFile;
}

} // namespace

QString CliLoadHelp()
{
    return QStringLiteral("  load     FILE ") + CliLinkOptionsHelp()
        + QStringLiteral(
            "\n"
            "             Writes a ")
        + loadableNames().join(QStringLiteral(" or "))
        + QStringLiteral(
            " configuration file into the device, as the\n"
            "             model's window loads one (the same writes, in its order),\n"
            "             then reads the pages again and confirms the device holds\n"
            "             them. A page with missing or damaged values is named (exit\n"
            "             code 8) and left out, or, for a model whose file goes in\n"
            "             whole or not at all, nothing is written. A file without the\n"
            "             complete machine section writes nothing.\n");
}

int CliLoad(const QStringList& args, QTextStream& out, QTextStream& err)
{
    TCliLinkOptions o;
    TCliCommandParser parser;
    QString usage = parser.Parse(args, &o);
    if (usage.isEmpty() && parser.Positional().size() > 1)
        usage = QStringLiteral("load takes one file");
    if (usage.isEmpty() && parser.Positional().isEmpty())
        usage = QStringLiteral("load needs a FILE");
    if (!usage.isEmpty())
        return CliUsageError(err, usage);
    const QString path = parser.Positional().first();

    // The file is checked before anything is written: a file that cannot be used writes nothing
    // at all.
    QString error;
    const std::optional<QString> text = ReadConfigurationFileText(path, &error);
    if (!text) {
        err << "orvo-cli: " << error << "\n";
        return CliBadFile;
    }
    const QString fileName = QFileInfo(path).fileName();
    const std::vector<TCandidate> plans = candidates(*text);
    bool anyUsable = false;
    for (const TCandidate& c : plans)
        anyUsable = anyUsable || c.Usable();

    // Which replies came once the plan's last write had gone out.
    TExchangeRecord record;
    TCliDeviceSession session(o, err);
    // Identifying the device writes nothing; it tells which model's reading of the file counts.
    const int opened = session.Open([&record](const QByteArray& task) { record.Task(task); },
        [&record](TOrvoCmd reply) { record.Reply(reply); });
    if (opened != CliOk && !anyUsable) {
        // Whichever the device, the file cannot be used: what is wrong with it, once each.
        QStringList said;
        for (const TCandidate& c : plans) {
            TOrvoConfigurationLoadPlan unsaid = c.Plan;
            unsaid.Problems.clear();
            for (const QString& p : c.Plan.Problems) {
                if (!said.contains(p))
                    unsaid.Problems << p;
            }
            said += unsaid.Problems;
            refusePlan(err, fileName, unsaid);
        }
        return CliBadFile;
    }
    if (opened != CliOk)
        return opened;
    const TCandidate* chosen = nullptr;
    for (const TCandidate& c : plans) {
        if (c.Model->Name.compare(session.ModelName(), Qt::CaseInsensitive) == 0)
            chosen = &c;
    }
    if (!chosen) {
        err << "orvo-cli: the device is a " << session.ModelName()
            << "; configuration files can be loaded into "
            << loadableNames().join(QStringLiteral(", ")) << " devices only (a "
            << session.ModelName() << "'s file is a report)\n";
        return CliNoConfigurationFile;
    }
    const TOrvoConfigurationLoadPlan& plan = chosen->Plan;
    if (!chosen->Usable())
        return refusePlan(err, fileName, plan);
    for (const QString& problem : plan.Problems)
        err << "orvo-cli: " << fileName << ": " << problem << "\n";
    if (const int r = session.ReadAll(); r != CliOk)
        return r;
    TClassOrvoDeviceInfo& device = session.DeviceInfo();
    const TOrvoPlannedWrite& last = plan.Writes.last();
    const QByteArray lastFrame = OrvoBuildRequest(last.Cmd, last.Index, last.Body);
    record.Arm();
    QueueConfigurationLoadPlan(device, plan);
    const int bound = 3 * (int(plan.Writes.size()) + 6) * session.ExchangeBoundMs() + 5000;
    const int result
        = session.WaitUntil([&] { return record.ReadBackAfter(lastFrame, plan.Reads); }, bound,
            QStringLiteral("the writing and the reading back"));
    if (result != CliOk)
        return result;

    const TOrvoModelConfigurationFile& file = chosen->Model->ConfigurationFile;
    QStringList written;
    QStringList differing;
    for (const TOrvoPlannedWrite& w : plan.Writes) {
        written << file.WriteName(w);
        if (file.Reported(device, w) != w.Body)
            differing << file.WriteName(w);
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
