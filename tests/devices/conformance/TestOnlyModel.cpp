/*
 * Defines the test-only meter model. Its pieces are a packed parameter table of identity fields
 * plus one spare byte, and a device definition with the read order, polled pages, rates, an
 * editable status area, four units and three 64-byte production blocks. A simulator answers those
 * requests, and a registry entry ties them to device creation, the report, the configuration file
 * and the settings. Each simulated reply is the request's command and index, a serial prefix, and
 * then the data; the device class decodes status page 0 and the per-unit pages and hands any other
 * reply to its base. Registration runs during static initialisation through a global constant.
 */
#include "TestOnlyModel.h"

#include "devices/framework/OrvoParametersTable.h"
#include "devices/report/OrvoDeviceReport.h"
#include "devices/sim/DevSimIdentityModel.h"

#include <QRegularExpression>

namespace {

// One field list is expanded three times with different macros, so the binary layout, the record
// and the field table cannot drift apart.
#define TEST_ONLY_FIELDS(FIELD, TEXT)                                                              \
    ORVO_TABLE_IDENTITY_FIELDS(FIELD, TEXT)                                                        \
    FIELD(uint8_t, Spare)

#pragma pack(push, 1)
struct TTestOnlyBinary
{
    TEST_ONLY_FIELDS(ORVO_TABLE_MEMBER, ORVO_TABLE_BINARY_TEXT)
};
#pragma pack(pop)
// The packing of 1 keeps the image at exactly 192 bytes, and the build stops if the identity
// fields change size.
static_assert(sizeof(TTestOnlyBinary) == 192);

struct TTestOnlyRecord
{
    TEST_ONLY_FIELDS(ORVO_TABLE_MEMBER, ORVO_TABLE_RECORD_TEXT)
};

struct TTestOnlyFields : TOrvoParameterFieldList<TTestOnlyBinary, TTestOnlyRecord>
{
    static constexpr std::array Fields { TEST_ONLY_FIELDS(
        ORVO_TABLE_FIELD_ENTRY, ORVO_TABLE_FIELD_ENTRY) };
};

class TTestOnlyParameters : public TOrvoParametersTable<TTestOnlyFields>
{
};

// This serves both as the read order and as the initial requests in the definition below.
constexpr TOrvoCmd ReadOrder[] {
    { OrvoCommand::Init, 0 },
    { OrvoCommand::Init, 1 },
    { OrvoCommand::Status, 0 },
    { OrvoCommand::Status, TestOnlyUnitPage },
};
constexpr TOrvoPollPage PollPages[] {
    { TOrvoFrameKind::Status, 0 },
    { TOrvoFrameKind::Status, TestOnlyUnitPage },
};
constexpr TOrvoCmd UnitPages[] { { OrvoCommand::Status, TestOnlyUnitPage } };
constexpr uint16_t ProductionBlockSize = 64;
// Three blocks of 64 bytes make a 192-byte production image.
constexpr uint16_t ProductionBlockCount = 3;
constexpr uint8_t PriorityCommands[] { OrvoCommand::StatusWrite };

// The level is set from the status area, as a program setting it by name does.
constexpr TOrvoEditArea EditAreas[] { { "status", 3, 7, 0, 5 } };

constexpr TOrvoDeviceDefinition TestOnlyDefinition {
    .ModelName = TestOnlyModelName,
    .ReadOrder = ReadOrder,
    .InitialRequests = ReadOrder,
    .PollPages = PollPages,
    .StartRates = { 3, 3, 3, 1, 3 },
    .FirstReadRates = { 3, 3, 3, 1, 3 },
    .TechnicalRates = { 3, 3, 3, 1, 3 },
    .DefaultUserRates = { 6, 6, 6, 2, 6 },
    .PriorityCommands = PriorityCommands,
    .ReadsParameterBlocks = false,
    .EditAreas = EditAreas,
    .Units = { .UnitCount = TestOnlyUnitCount, .Pages = UnitPages },
    .ProductionBlocks = { .ReadCommand = OrvoCommand::Block64Read,
        .BlockSize = ProductionBlockSize,
        .BlockCount = ProductionBlockCount },
};

// What the simulated units report: each its own level and hours, so a reply filed under the
// wrong unit shows.
constexpr uint8_t simulatedUnitLevel(uint8_t unit)
{
    // Unit 2, for example, reports level 12 and hours 0x1000 + 0x222 = 0x1222.
    return uint8_t(10 + unit);
}
constexpr uint16_t simulatedUnitHours(uint8_t unit)
{
    return uint16_t(0x1000 + 0x111 * unit);
}

// The simulated meter: the identity pages, its status page, and the level write.
class TDevSimTestOnly : public TDevSimModel
{
public:
    explicit TDevSimTestOnly(const TDevSimIdentity& identity)
        : fIdentity(identity)
        , fIdentityPages(identity)
    {
    }

    QString Name() const override { return QString::fromLatin1(TestOnlyModelName); }

    std::optional<QByteArray> Answer(const QByteArray& request) override
    {
        // A request without both a command and an index gets no reply.
        if (request.size() < 2)
            return std::nullopt;
        const uint8_t cmd = uint8_t(request.at(0));
        const uint8_t index = uint8_t(request.at(1));
        QByteArray reply = request.left(2) + SerialNumberPrefix(fIdentity.SerialNumber);
        if (cmd == OrvoCommand::Status && index == 0)
            return reply.append(char(fLevel)).append(char(fLevel > 200 ? 1 : 0));
        // The write is taken only with exactly one body byte, and its reply carries no data.
        if (cmd == OrvoCommand::StatusWrite && index == 0 && request.size() == 3) {
            fLevel = uint8_t(request.at(2));
            return reply;
        }
        // The high nibble of the index is the unit and the low nibble the page: 0x21 is unit 2,
        // page 1.
        const uint8_t unit = uint8_t(index >> 4);
        if (cmd == OrvoCommand::Status && (index & 0x0F) == TestOnlyUnitPage
            && unit < TestOnlyUnitCount) {
            reply.append(char(simulatedUnitLevel(unit)));
            OrvoAppendU16(reply, simulatedUnitHours(unit));
            return reply;
        }
        if (cmd == OrvoCommand::Block64Read && index == 0 && request.size() == 4) {
            // The block number is read low byte first: the bytes 01 00 mean block 1.
            const uint16_t block = uint16_t(uint8_t(request.at(2)) | uint8_t(request.at(3)) << 8);
            if (block >= ProductionBlockCount)
                return std::nullopt;
            // The reply echoes the block number before the data.
            reply.append(request.mid(2, 2));
            for (int i = 0; i < ProductionBlockSize; ++i)
                reply.append(char(block * ProductionBlockSize + i));
            return reply;
        }
        return fIdentityPages.Answer(request);
    }

private:
    TDevSimIdentity fIdentity;
    TDevSimIdentityModel fIdentityPages;
    // The level starts at 42 and changes only through a StatusWrite.
    uint8_t fLevel = 42;
};

TOrvoModelConfigurationFile configurationFile()
{
    TOrvoModelConfigurationFile file;
    file.Text = [](TClassOrvoDeviceInfo& device) {
        return QStringLiteral("LEVEL=%1\r\n")
            .arg(static_cast<TClassOrvoDeviceInfoTestOnly&>(device).Level());
    };
    file.LoadPlan = [](const QString& text) {
        TOrvoConfigurationLoadPlan plan;
        // The multiline option lets the LEVEL line sit anywhere in the file, and the optional \r
        // accepts both line endings; up to three digits allows values of 256 to 999 to reach the
        // range check.
        const QRegularExpressionMatch m
            = QRegularExpression(QStringLiteral("^LEVEL=(\\d{1,3})\\r?$"),
                QRegularExpression::MultilineOption)
                  .match(text);
        // With no match, the plan is incomplete and holds no writes.
        plan.Complete = m.hasMatch();
        if (!plan.Complete)
            return plan;
        const int level = m.captured(1).toInt();
        // An out-of-range level is reported as a problem, while Complete stays true with nothing
        // planned.
        if (level > 255) {
            plan.Problems << QStringLiteral("The level %1 is out of range.").arg(level);
            return plan;
        }
        // One write of the level, followed by a read of status page 0 so the new value is seen.
        plan.Writes << TOrvoPlannedWrite { OrvoCommand::StatusWrite, 0,
            QByteArray(1, char(level)) };
        plan.Reads << TOrvoCmd { OrvoCommand::Status, 0 };
        return plan;
    };
    file.Reported = [](TClassOrvoDeviceInfo& device, const TOrvoPlannedWrite&) {
        // This gives the current level in the same one-byte form as the planned write's body.
        return QByteArray(1, char(static_cast<TClassOrvoDeviceInfoTestOnly&>(device).Level()));
    };
    file.WriteName = [](const TOrvoPlannedWrite&) { return QStringLiteral("level"); };
    return file;
}

} // namespace

TClassOrvoDeviceInfoTestOnly::TClassOrvoDeviceInfoTestOnly()
    : TClassOrvoDeviceInfo(TestOnlyDefinition, std::make_unique<TTestOnlyParameters>())
{
}

void TClassOrvoDeviceInfoTestOnly::DecodeReply(TOrvoReply& reply)
{
    TOrvoByteReader& r = reply.Reader();
    if (reply.Is(OrvoCommand::Status, 0)) {
        uint8_t level = 0;
        uint8_t alarm = 0;
        // The level and the alarm are read separately, so a short reply keeps whatever was not
        // present.
        if (r.Read(level))
            fLevel = level;
        if (r.Read(alarm))
            fAlarm = alarm != 0;
        return;
    }
    const TOrvoUnitPage at = UnitPageOf(reply);
    if (reply.Cmd().Cmd == OrvoCommand::Status && at.Page == TestOnlyUnitPage) {
        // at throws when the unit is out of range, instead of writing past the array.
        TTestOnlyUnit& unit = fUnits.at(at.Unit);
        // The hours are read only if the level was.
        r.Read(unit.Level) && r.Read(unit.Hours);
        return;
    }
    TClassOrvoDeviceInfo::DecodeReply(reply);
}

TOrvoModel TestOnlyModelEntry()
{
    return {
        .Name = QString::fromLatin1(TestOnlyModelName),
        .Definition = &TestOnlyDefinition,
        .CreateDevice = [] { return std::make_unique<TClassOrvoDeviceInfoTestOnly>(); },
        .CreateSimulator = [](const TDevSimIdentity& identity) -> std::unique_ptr<TDevSimModel> {
            return std::make_unique<TDevSimTestOnly>(identity);
        },
        .Report =
            [](TClassOrvoDeviceInfo& device) {
                auto& meter = static_cast<TClassOrvoDeviceInfoTestOnly&>(device);
                QStringList lines = OrvoReport::IdentityLines(device, false)
                    << OrvoReport::Field(QStringLiteral("Level:"),
                           OrvoReport::IfRead(device.PageDecoded(OrvoCommand::Status, 0),
                               QString::number(meter.Level())));
                for (uint8_t n = 0; n < TestOnlyUnitCount; ++n) {
                    const TTestOnlyUnit unit = meter.Unit(n);
                    lines << OrvoReport::Field(QStringLiteral("Unit %1:").arg(n),
                        OrvoReport::IfRead(device.PageDecoded(OrvoCommand::Status,
                                               OrvoUnitIndex(n, TestOnlyUnitPage)),
                            QStringLiteral("level %1, %2 h").arg(unit.Level).arg(unit.Hours)));
                }
                // Each production block read is listed as uppercase hex under its number.
                for (const auto& [number, block] : device.ProductionBlocks())
                    lines << OrvoReport::Field(QStringLiteral("Production block %1:").arg(number),
                        QString::fromLatin1(block.toHex().toUpper()));
                return lines;
            },
        .StatusLine =
            [](TClassOrvoDeviceInfo& device) {
                return QStringLiteral("  level %1")
                    .arg(static_cast<TClassOrvoDeviceInfoTestOnly&>(device).Level());
            },
        .ConfigurationFile = configurationFile(),
        .Fields =
            [](TClassOrvoDeviceInfo&) {
                return TOrvoDeviceFields { { QStringLiteral("fLevel"),
                    { { OrvoCommand::Status, 0 } }, [](TClassOrvoDeviceInfo& d) {
                        return QJsonValue(
                            static_cast<TClassOrvoDeviceInfoTestOnly&>(d).Level());
                    } } };
            },
        .Settings = {
            .Fields =
                [](TClassOrvoDeviceInfo&) {
                    return std::vector<TOrvoWritableField> { { QStringLiteral("fLevel"),
                        QStringLiteral("status"), 0, 255, false } };
                },
            .Accept =
                [](TClassOrvoDeviceInfo& device, const QString&,
                    const QList<TOrvoFieldChange>& changes) {
                    TOrvoAcceptedWrites accepted;
                    uint8_t level = static_cast<TClassOrvoDeviceInfoTestOnly&>(device).Level();
                    // When several changes arrive, the last one wins, and each is cut to 8 bits.
                    for (const TOrvoFieldChange& c : changes)
                        level = uint8_t(c.Value);
                    const TOrvoPlannedWrite w { OrvoCommand::StatusWrite, 0,
                        QByteArray(1, char(level)) };
                    accepted.Writes << w;
                    accepted.ReadBacks << TOrvoCmd { OrvoCommand::Status, 0 };
                    // Queued is true only if both were added; if the write fails, the read back is
                    // not queued.
                    accepted.Queued = device.AddCommandSetToTaskList(w.Cmd, w.Index, w.Body)
                        && device.AddReadBackToTaskList(OrvoCommand::Status, 0);
                    return accepted;
                },
        },
    };
}

bool RegisterTestOnlyModel()
{
    return RegisterOrvoModel(TestOnlyModelEntry());
}

// The one line that adds the model to a program (this test program, and the command-line tool
// and simulator built with it).
[[maybe_unused]] const bool TestOnlyModelRegistered = RegisterTestOnlyModel();
