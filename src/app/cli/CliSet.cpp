// orvo-cli set: changes fields of the device by the names read --json prints, exactly as the
// console window's Accept of their tab does (the same write bodies, in the same order, and the
// same reads back), then prints each field as the device reports it afterwards. Every name and
// value is checked before anything is queued: one that cannot be set writes nothing at all.

#include "CliCommands.h"
#include "CliExchangeRecord.h"
#include "CliOptions.h"
#include "CliReadSession.h"

#include "devices/framework/OrvoDeviceFrames.h"
#include "devices/registry/OrvoModelRegistry.h"
#include "devices/registry/OrvoModelReport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>

namespace {

// A text is reported as people read it: without the blanks it was padded with. A number or
// flag is compared in the device's own units.
bool holds(const QJsonValue& reported, const TOrvoFieldChange& written, bool isText)
{
    // The written text is trimmed before comparing, because the reported text has lost its padding
    // blanks: a written "AB  " matches a reported "AB".
    if (isText)
        return reported.isString() && reported.toString() == written.Text.trimmed();
    // A flag matches when both sides agree on zero or nonzero: a written Value of 1 matches a
    // reported true.
    if (reported.isBool())
        return reported.toBool() == (written.Value != 0);
    // The reported number is truncated to an integer, so 105.0 matches a written Value of 105, and
    // 104.9 reads as 104; any other JSON type never matches.
    return reported.isDouble() && qint64(reported.toDouble()) == written.Value;
}

} // namespace

QString CliSetHelp()
{
    return QStringLiteral("  set      ") + CliLinkOptionsHelp()
        + QStringLiteral(
            " NAME=VALUE...\n"
            "             Reads the device, then changes the named fields as the\n"
            "             console's Accept of their tab does (the same writes, in the\n"
            "             same order, and the same reads back; the fields of one tab\n"
            "             go in one Accept), reads them back and prints each as\n"
            "             NAME=VALUE the way the device then reports it. NAME is a\n"
            "             name read --json prints. VALUE is in the units the window\n"
            "             shows (10.5 or 10.5dB for a field in dB, 2.5 for seconds),\n"
            "             on the step the window moves by; a flag is true, false, on,\n"
            "             off, 1 or 0; a choice its caption or number; a text or an\n"
            "             address as text. orvo-cli fields lists every field with its\n"
            "             kind, unit and range. An unknown name, a read-only field,\n"
            "             a wrong unit or a value outside the field's range, between\n"
            "             its steps or not of its form writes nothing (exit code 2);\n"
            "             a device that then reports another value ends with exit\n"
            "             code 7.\n"
            "             What can be set, and within what range, depends on the model\n"
            "             and is what its window sets: the status attenuations\n"
            "             (fStatusChainUplink.Attenuation), synthesizer channels and\n"
            "             states (fSynthesizers[N].Channel, .SynthOn), configuration\n"
            "             values such as AGC references and PWM duty cycles, the serial\n"
            "             number, amplifier switches. Where a filter moves synthesizers\n"
            "             together, the first one's channel or state is set and the\n"
            "             others follow it, as in the window (theirs are read-only).\n");
}

// Collects NAME=VALUE pairs, reads the whole device with observers feeding the exchange record,
// plans and checks every change, queues the Accept writes of each area, and waits until the pages
// are read back after the last write. It then prints each named field and compares it with what
// was written.
int CliSet(const QStringList& args, QTextStream& out, QTextStream& err)
{
    TCliLinkOptions o;
    TCliCommandParser parser;
    QString usage = parser.Parse(args, &o);
    QList<TOrvoFieldAssignment> assignments;
    for (const QString& arg : parser.Positional()) {
        const qsizetype equals = arg.indexOf(QLatin1Char('='));
        // The check is equals <= 0: "=5" (empty name) and "abc" (no '=', -1) are both refused.
        // Only the first bad argument becomes the usage text; the append that follows is never
        // used once usage is set.
        if (equals <= 0 && usage.isEmpty())
            usage = QStringLiteral("'%1' is not NAME=VALUE").arg(arg);
        assignments.append({ arg.left(equals), arg.mid(equals + 1) });
    }
    if (!usage.isEmpty())
        return CliUsageError(err, usage);
    if (assignments.isEmpty())
        return CliUsageError(err, QStringLiteral("set needs at least one NAME=VALUE"));
    // The observers passed to OpenAndReadAll are installed before the device reaches the
    // communication thread, so the record sees every task and reply, including those of the
    // read-all.
    TExchangeRecord record;
    TCliDeviceSession session(o, err);
    const int opened
        = session.OpenAndReadAll([&record](const QByteArray& task) { record.Task(task); },
            [&record](TOrvoCmd reply) { record.Reply(reply); });
    if (opened != CliOk)
        return opened;
    TClassOrvoDeviceInfo& device = session.DeviceInfo();
    device.UpdateDeviceInformationFromParameters();
    const TOrvoModel* model = FindOrvoModel(session.ModelName());
    // With no model found, or no Fields function, the writable list is empty.
    const TOrvoModelSettings settings = model ? model->Settings : TOrvoModelSettings {};
    const TOrvoDeviceFields fields = OrvoModelFields(device);
    QStringList names;
    for (const TOrvoDeviceField& f : fields)
        names << f.Name;
    const std::vector<TOrvoWritableField> writable
        = settings.Fields ? settings.Fields(device) : std::vector<TOrvoWritableField> {};
    // The plan groups the changes by area and lists its problems. The names of all fields are
    // given alongside the writable ones.
    const TOrvoFieldSettingPlan plan = OrvoPlanFieldSettings(assignments, writable, names);
    QStringList problems = plan.Problems;
    // The optional Refusal check runs over every planned area, and any text it returns joins the
    // problems. All of this happens before anything is queued.
    for (const TOrvoAreaChanges& area :
        settings.Refusal ? plan.Areas : QList<TOrvoAreaChanges> {}) {
        const QString refusal = settings.Refusal(device, area.Area, area.Changes);
        if (!refusal.isEmpty())
            problems << refusal;
    }
    // Any problem at all ends with CliUsage before a single write is queued.
    if (!problems.isEmpty()) {
        for (const QString& problem : problems)
            err << "orvo-cli: " << problem << "\n";
        err << "orvo-cli: nothing was written (orvo-cli read --json names every field)\n";
        return CliUsage;
    }

    // Armed only after the read-all and the checks, just before the first write is queued.
    record.Arm();
    QByteArray last;
    int requests = 0;
    QList<TOrvoCmd> pages;
    QList<TOrvoCmd> lastReadBacks;
    // Each area goes through the model's Accept once, in plan order. The request count feeds the
    // wait's bound, and the read-back pages are collected without duplicates.
    for (const TOrvoAreaChanges& area : plan.Areas) {
        const TOrvoAcceptedWrites accepted = settings.Accept(device, area.Area, area.Changes);
        if (!accepted.Queued || accepted.Writes.isEmpty()) {
            err << "orvo-cli: the " << area.Area << " writes could not be queued\n";
            return CliFailed;
        }
        const TOrvoPlannedWrite& w = accepted.Writes.last();
        // Overwritten for every area, so it ends as the request bytes of the last write of the
        // last area; the wait measures the read-backs from it.
        last = OrvoBuildRequest(w.Cmd, w.Index, w.Body);
        requests += int(accepted.Writes.size() + accepted.ReadBacks.size());
        // Only the last area's read-backs are kept: they already follow the last write.
        lastReadBacks = accepted.ReadBacks;
        for (const TOrvoCmd& p : accepted.ReadBacks) {
            if (!pages.contains(p))
                pages << p;
        }
    }
    // What is printed is what the device reports after the last write: every page a named
    // field comes from is read again behind it, unless the last Accept reads it back already.
    for (const TOrvoFieldAssignment& a : assignments) {
        for (const TOrvoDeviceField& f : fields) {
            // A field whose name does not match yields an empty list, so only the named fields'
            // pages are added.
            for (const TOrvoCmd& p : f.Name == a.Name ? f.Pages : QList<TOrvoCmd> {}) {
                if (!pages.contains(p))
                    pages << p;
            }
        }
    }
    for (const TOrvoCmd& p : pages) {
        // A page the last Accept does not read back gets one more read-back queued behind all the
        // writes, and counts as one more request.
        if (!lastReadBacks.contains(p)) {
            device.AddReadBackToTaskList(p.Cmd, p.Index);
            ++requests;
        }
    }
    // With 4 requests and an ExchangeBoundMs of 1000, the bound is 3 * (4 + 6) * 1000 + 5000 =
    // 35000 ms.
    const int bound = 3 * (requests + 6) * session.ExchangeBoundMs() + 5000;
    // Done once ReadBackAfter holds for the last write and every collected page.
    const int result = session.WaitUntil([&] { return record.ReadBackAfter(last, pages); }, bound,
        QStringLiteral("the writing and the reading back"));
    if (result != CliOk)
        return result;

    // Built from the device after the reads, keyed by the same names read --json uses.
    const QJsonObject now = OrvoModelJson(device);
    QStringList differing;
    QStringList unreported;
    // In the order named.
    for (const TOrvoFieldAssignment& a : assignments) {
        // The planned change for this name is found by scanning every area; if a name appears
        // twice, the last match wins.
        TOrvoFieldChange change;
        for (const TOrvoAreaChanges& area : plan.Areas) {
            for (const TOrvoFieldChange& c : area.Changes) {
                if (c.Name == a.Name)
                    change = c;
            }
        }
        const auto field = std::find_if(writable.begin(), writable.end(),
            [&a](const TOrvoWritableField& f) { return f.Name == a.Name; });
        const QJsonValue v = now.value(a.Name);
        // Shown in the units the window uses, through the writable field's own description.
        const QString shown = OrvoShownFieldValue(*field, v);
        out << a.Name << "=" << shown << "\n";
        // A value the device's replies do not carry (null) cannot be compared: it was written,
        // and the device does not say what it holds.
        if (v.isNull())
            unreported << a.Name;
        else if (!holds(v, change, field->IsText()))
            differing << QStringLiteral("%1=%2").arg(a.Name, shown);
    }
    // Flushed first, so the NAME=VALUE lines appear before the warnings when both streams share a
    // terminal.
    out.flush();
    // Fields the device does not report only produce a warning; they do not change the exit code.
    if (!unreported.isEmpty())
        err << "orvo-cli: written, but not reported by the device: "
            << unreported.join(QStringLiteral(", ")) << "\n";
    // Any field reported with another value ends with CliFailed.
    if (!differing.isEmpty()) {
        err << "orvo-cli: the device does not hold what was written; it reports "
            << differing.join(QStringLiteral(", ")) << "\n";
        return CliFailed;
    }
    return CliOk;
}
