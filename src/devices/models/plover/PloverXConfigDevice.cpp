#include "devices/models/plover/PloverXConfigDevice.h"

#include "devices/models/catalogue/OrvoCatalogueDefinition.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// The text's characters up to the field's width, then zero bytes.
QByteArray padded(const QString& text, int width)
{
    QByteArray b = text.toLatin1().left(width);
    b.append(QByteArray(width - b.size(), '\0'));
    return b;
}

template <std::size_t N> void setText(TFixedString<N>& field, const QString& text)
{
    field.SetBytes(padded(text, int(N)));
}

template <std::size_t N> void setText(std::array<uint8_t, N>& field, const QString& text)
{
    const QByteArray b = padded(text, int(N));
    std::memcpy(field.data(), b.constData(), N);
}

// The list's items over the table's first entries; items beyond the table are ignored, entries
// beyond the list keep their values.
template <std::size_t N> void setList(std::array<uint8_t, N>& table, const QString& value)
{
    const QByteArray b = OrvoCatalogueList(value);
    for (std::size_t i = 0; i < N && i < std::size_t(b.size()); ++i)
        table[i] = uint8_t(b.at(qsizetype(i)));
}

// What a synthesizer's frequency plan cannot do without.
const char* const RequiredSynthesizerSuffixes[]
    = { "TYPE", "STARTFREQUENCY", "STEPSIZE", "CHMIN", "CHMAX" };

bool isOn(const QString& value)
{
    return value.compare(QLatin1String("ON"), Qt::CaseInsensitive) == 0;
}

uint8_t regToProgram(const QString& value)
{
    if (value == QLatin1String("REGTOPROGRAM_RF1"))
        return 1;
    if (value == QLatin1String("REGTOPROGRAM_RF2"))
        return 2;
    return 0;
}

uint8_t chainByte(const QString& value)
{
    if (value.compare(QLatin1String("U"), Qt::CaseInsensitive) == 0)
        return 85;
    if (value.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0)
        return 68;
    return 0;
}

} // namespace

void TClassPloverXConfigDevice::Add(const QString& line)
{
    fParamsListFromDatabase << line;
}

void TClassPloverXConfigDevice::ClearParams()
{
    fParamsListFromDatabase.clear();
}

void TClassPloverXConfigDevice::SetBase(
    const TPloverXParametersStruct& table, const TPloverConfigurableInformation& configuration)
{
    fBaseTable = table;
    fBaseConfiguration = configuration;
}

void TClassPloverXConfigDevice::SetCIU(const QString& text)
{
    setText(fData.DeviceCIU, text);
    CopyParametersFromNormalToBinary();
}

QString TClassPloverXConfigDevice::Value(const QString& name) const
{
    return OrvoCatalogueValue(fParamsListFromDatabase, name);
}

QString TClassPloverXConfigDevice::DefinitionProblem() const
{
    const QString countName = QStringLiteral("DEVICESYNTHESIZERSCOUNT");
    QStringList missing;
    const QString countText = Value(countName);
    const int32_t count = OrvoCatalogueNumber(countText);
    if (countText.isEmpty())
        missing << countName;
    else if (count < 0 || count > PloverXSynthesizerSlots)
        return QStringLiteral("%1 is %2, but a PloverX has %3 synthesizers.")
            .arg(countName, countText)
            .arg(PloverXSynthesizerSlots);
    for (int n = 1; n <= count; ++n) {
        for (const char* suffix : RequiredSynthesizerSuffixes) {
            const QString name = QStringLiteral("SYNTH0%1").arg(n) + QString::fromLatin1(suffix);
            if (Value(name).isEmpty())
                missing << name;
        }
    }
    if (missing.isEmpty())
        return {};
    return QStringLiteral("The definition lacks parameters a PloverX needs: %1.")
        .arg(missing.join(QStringLiteral(", ")));
}

bool TClassPloverXConfigDevice::MoveDatabaseParametersToStruct()
{
    // A name without a value leaves the field as the base has it.
    auto given = [this](const QString& name) -> std::optional<QString> {
        QString v = Value(name);
        return v.isEmpty() ? std::nullopt : std::optional<QString>(std::move(v));
    };
    auto num = [&given](const QString& name, int64_t current) -> int64_t {
        const std::optional<QString> v = given(name);
        return v ? OrvoCatalogueNumber(*v) : current;
    };
    auto flag = [&given](const QString& name, uint8_t current) -> uint8_t {
        const std::optional<QString> v = given(name);
        return v ? (OrvoCatalogueNumber(*v) >= 1 ? 1 : 0) : current;
    };
    auto on = [&given](const QString& name, bool current) {
        const std::optional<QString> v = given(name);
        return v ? isOn(*v) : current;
    };

    fData = fBaseTable;
    TPloverXParametersStruct& d = fData;
    d.ParametersCount = uint16_t(num(QStringLiteral("PARAMETERCOUNT"), d.ParametersCount));
    if (const auto v = given(QStringLiteral("DEVICETYPE")))
        setText(d.DeviceType, *v);
    if (const auto v = given(QStringLiteral("DEVICECUSTOMERMODEL")))
        setText(d.DeviceCustomerModel, *v);
    if (const auto v = given(QStringLiteral("DEVICEDESCRIPTION")))
        setText(d.DeviceDescription, *v);
    setText(d.DeviceClassName, QStringLiteral("PloverX"));
    d.DeviceClassIconNumber
        = uint8_t(num(QStringLiteral("DEVICEICONNUMBER"), d.DeviceClassIconNumber));
    if (const auto v = given(QStringLiteral("DEVICEFILTERSDESCRIPTION")))
        setText(d.DeviceFilterDescription, *v);
    d.DeviceUplinkGaindb = uint8_t(num(QStringLiteral("DEVICEUPLINKGAIN"), d.DeviceUplinkGaindb));
    d.DeviceDownlinkGaindb
        = uint8_t(num(QStringLiteral("DEVICEDOWNLINKGAIN"), d.DeviceDownlinkGaindb));
    d.DeviceUplinkPowerdbm
        = uint8_t(num(QStringLiteral("DEVICEUPLINKPOWER"), d.DeviceUplinkPowerdbm));
    d.DeviceDownlinkPowerdbm
        = uint8_t(num(QStringLiteral("DEVICEDOWNLINKPOWER"), d.DeviceDownlinkPowerdbm));
    d.DeviceUplinkAttenuationRangedb
        = uint8_t(num(QStringLiteral("DEVICEUPLINKATTRANGE"), d.DeviceUplinkAttenuationRangedb));
    d.DeviceDownlinkAttenuationRangedb = uint8_t(
        num(QStringLiteral("DEVICEDOWNLINKATTRANGE"), d.DeviceDownlinkAttenuationRangedb));
    d.DeviceDownlinkAGCAttenuationRangedb = uint8_t(
        num(QStringLiteral("DEVICEDOWNLINKAGCATTRANGE"), d.DeviceDownlinkAGCAttenuationRangedb));
    d.DeviceUplinkAGCAttenuationRangedb = uint8_t(
        num(QStringLiteral("DEVICEUPLINKAGCATTRANGE"), d.DeviceUplinkAGCAttenuationRangedb));
    d.ADValorRefMV = uint16_t(num(QStringLiteral("ADREFVALUEMV"), d.ADValorRefMV));
    d.ADMaxValue = uint16_t(num(QStringLiteral("ADMAXVALUE"), d.ADMaxValue));
    d.DeviceSynthesizersCount
        = uint8_t(num(QStringLiteral("DEVICESYNTHESIZERSCOUNT"), d.DeviceSynthesizersCount));

    for (int n = 1; n <= PloverXSynthesizerSlots; ++n) {
        const QString k = QStringLiteral("SYNTH0") + QString::number(n);
        TSynthesizer41xxDefinitionRecord& s = d.SynthesizerParameters[std::size_t(n - 1)];
        s.SynthesizerTypeCode = uint16_t(num(k + QStringLiteral("TYPE"), s.SynthesizerTypeCode));
        s.RegMainConfiguration.SetValue(
            uint32_t(num(k + QStringLiteral("MAINCONFIGURATION"), s.RegMainConfiguration.Value())));
        s.RegPhaseDetectorGain.SetValue(
            uint32_t(num(k + QStringLiteral("PHASEDETECTOR"), s.RegPhaseDetectorGain.Value())));
        s.RegRDivider = uint16_t(num(k + QStringLiteral("RDIVIDER"), s.RegRDivider));
        if (const auto v = given(k + QStringLiteral("REGTOPROGRAM")))
            s.RegToProgram = regToProgram(*v);
        s.NStart.SetValue(uint32_t(num(k + QStringLiteral("NSTART"), s.NStart.Value())));
        s.NOffset = int16_t(num(k + QStringLiteral("NOFFSET"), s.NOffset));
        if (const auto v = given(k + QStringLiteral("CHAIN")))
            s.SynthesizerChain = chainByte(*v);
        s.FrequencyReadOnly = flag(k + QStringLiteral("FREQREADONLY"), s.FrequencyReadOnly);
        s.FixedBw = flag(k + QStringLiteral("FIXEDBW"), s.FixedBw);
        s.SynthesizerPowerOnReadOnly
            = flag(k + QStringLiteral("ONOFFREADONLY"), s.SynthesizerPowerOnReadOnly);
        s.BwMin = uint32_t(num(k + QStringLiteral("BWMIN"), s.BwMin));
        s.BwMax = uint32_t(num(k + QStringLiteral("BWMAX"), s.BwMax));
        s.ChannelMin = uint16_t(num(k + QStringLiteral("CHMIN"), s.ChannelMin));
        s.ChannelMax = uint16_t(num(k + QStringLiteral("CHMAX"), s.ChannelMax));
        s.FilterGuardBand = uint32_t(num(k + QStringLiteral("GUARDBAND"), s.FilterGuardBand));
        s.SawFilterBw = uint32_t(num(k + QStringLiteral("SAWFILTERBW"), s.SawFilterBw));
        s.StartFrequency = uint32_t(num(k + QStringLiteral("STARTFREQUENCY"), s.StartFrequency));
        s.StepSize = uint32_t(num(k + QStringLiteral("STEPSIZE"), s.StepSize));
        s.SynthesizerChannelJump
            = uint8_t(num(k + QStringLiteral("CHANNELJUMP"), s.SynthesizerChannelJump));
        s.TemperatureSintNShift
            = int8_t(num(k + QStringLiteral("TEMPERATURESINTNSHIFT"), s.TemperatureSintNShift));
        if (const auto v = given(k + QStringLiteral("DESCRIPTION")))
            setText(s.Description, *v);
        if (const auto v = given(k + QStringLiteral("BAND")))
            setText(s.Band, *v);
        if (const auto v = given(k + QStringLiteral("MODELNAME")))
            setText(s.SawFilterModelName, *v);
    }
    for (int n = 1; n <= PloverXFilterSlots; ++n) {
        const QString k = QStringLiteral("FILTER0") + QString::number(n);
        TOrvoFilterDefinition7& f = d.FilterStructureParameters[std::size_t(n - 1)];
        f.Kind = uint8_t(num(k + QStringLiteral("KIND"), f.Kind));
        f.SintA = uint8_t(num(k + QStringLiteral("SINTA"), f.SintA));
        f.SintB = uint8_t(num(k + QStringLiteral("SINTB"), f.SintB));
        f.SintC = uint8_t(num(k + QStringLiteral("SINTC"), f.SintC));
        f.SintD = uint8_t(num(k + QStringLiteral("SINTD"), f.SintD));
        f.AGCIndex = uint8_t(num(k + QStringLiteral("AGCINDEX"), f.AGCIndex));
        f.AttIndex = uint8_t(num(k + QStringLiteral("ATTINDEX"), f.AttIndex));
    }

    // Each definition starts from the base, not from what an earlier definition set.
    fConfigurableInformation = fBaseConfiguration;
    TPloverConfigurableInformation& c = fConfigurableInformation;
    if (const auto v = given(QStringLiteral("SETSERIALNUMBER")))
        c.SerialNumber.SetText(*v);
    c.AttenuationUplink
        = uint8_t(num(QStringLiteral("SETATTENUATIONUPLINKDB"), c.AttenuationUplink));
    c.AttenuationDownlink
        = uint8_t(num(QStringLiteral("SETATTENUATIONDOWNLINKDB"), c.AttenuationDownlink));
    c.PaULon = on(QStringLiteral("SETPAUL"), c.PaULon);
    c.PaDLon = on(QStringLiteral("SETPADL"), c.PaDLon);
    for (int n = 1; n <= PloverXSynthesizerSlots; ++n) {
        const QString k = QStringLiteral("SETSYNTHESIZER0") + QString::number(n);
        TPloverSynthesizerSetting& s = c.Synthesizer[std::size_t(n - 1)];
        s.On = on(k, s.On);
        s.Channel = uint16_t(num(k + QStringLiteral("CHANNEL"), s.Channel));
        s.UserOffset = int16_t(num(k + QStringLiteral("USEROFFSET"), s.UserOffset));
    }
    c.AGCVRCON_UL = uint8_t(num(QStringLiteral("SETAGCVRCONUL"), c.AGCVRCON_UL));
    c.AGCVRCON_DL = uint8_t(num(QStringLiteral("SETAGCVRCONDL"), c.AGCVRCON_DL));
    setList(c.ADPowerOutTable, Value(QStringLiteral("SETTABLEADPOWEROUT")));
    setList(c.AttenuationUplinkTable, Value(QStringLiteral("SETTABLEATTUL")));
    setList(c.AttenuationDownlinkTable, Value(QStringLiteral("SETTABLEATTDL")));
    setList(c.AGCUplinkTable, Value(QStringLiteral("SETTABLEAGCUL")));
    setList(c.AGCDownlinkTable, Value(QStringLiteral("SETTABLEAGCDL")));

    CopyParametersFromNormalToBinary();
    return true;
}
