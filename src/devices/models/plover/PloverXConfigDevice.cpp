#include "devices/models/plover/PloverXConfigDevice.h"

#include <algorithm>
#include <cstring>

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

template <std::size_t N> void setList(std::array<uint8_t, N>& table, const QString& value)
{
    const QByteArray b = OrvoCatalogueList(value);
    for (std::size_t i = 0; i < N && i < std::size_t(b.size()); ++i)
        table[i] = uint8_t(b.at(qsizetype(i)));
}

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

void TClassPloverXConfigDevice::SetCIU(const QString& text)
{
    setText(fData.DeviceCIU, text);
    CopyParametersFromNormalToBinary();
}

QString TClassPloverXConfigDevice::Value(const QString& name) const
{
    for (const QString& line : fParamsListFromDatabase) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).trimmed() == name)
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

bool TClassPloverXConfigDevice::MoveDatabaseParametersToStruct()
{
    auto num = [this](const QString& name) { return OrvoCatalogueNumber(Value(name)); };
    auto byte = [&num](const QString& name) { return uint8_t(num(name)); };
    auto word = [&num](const QString& name) { return uint16_t(num(name)); };
    auto flag = [&num](const QString& name) { return uint8_t(num(name) >= 1 ? 1 : 0); };

    TPloverXParametersStruct& d = fData;
    d.ParametersCount = word(QStringLiteral("PARAMETERCOUNT"));
    setText(d.DeviceType, Value(QStringLiteral("DEVICETYPE")));
    setText(d.DeviceCustomerModel, Value(QStringLiteral("DEVICECUSTOMERMODEL")));
    setText(d.DeviceDescription, Value(QStringLiteral("DEVICEDESCRIPTION")));
    setText(d.DeviceClassName, QStringLiteral("PloverX"));
    d.DeviceClassIconNumber = byte(QStringLiteral("DEVICEICONNUMBER"));
    setText(d.DeviceFilterDescription, Value(QStringLiteral("DEVICEFILTERSDESCRIPTION")));
    d.DeviceUplinkGaindb = byte(QStringLiteral("DEVICEUPLINKGAIN"));
    d.DeviceDownlinkGaindb = byte(QStringLiteral("DEVICEDOWNLINKGAIN"));
    d.DeviceUplinkPowerdbm = byte(QStringLiteral("DEVICEUPLINKPOWER"));
    d.DeviceDownlinkPowerdbm = byte(QStringLiteral("DEVICEDOWNLINKPOWER"));
    d.DeviceUplinkAttenuationRangedb = byte(QStringLiteral("DEVICEUPLINKATTRANGE"));
    d.DeviceDownlinkAttenuationRangedb = byte(QStringLiteral("DEVICEDOWNLINKATTRANGE"));
    d.DeviceDownlinkAGCAttenuationRangedb = byte(QStringLiteral("DEVICEDOWNLINKAGCATTRANGE"));
    d.DeviceUplinkAGCAttenuationRangedb = byte(QStringLiteral("DEVICEUPLINKAGCATTRANGE"));
    d.ADValorRefMV = word(QStringLiteral("ADREFVALUEMV"));
    d.ADMaxValue = word(QStringLiteral("ADMAXVALUE"));
    d.DeviceSynthesizersCount = byte(QStringLiteral("DEVICESYNTHESIZERSCOUNT"));

    for (int n = 1; n <= PloverXSynthesizerSlots; ++n) {
        const QString k = QStringLiteral("SYNTH0") + QString::number(n);
        TSynthesizer41xxDefinitionRecord& s = d.SynthesizerParameters[std::size_t(n - 1)];
        s.SynthesizerTypeCode = word(k + QStringLiteral("TYPE"));
        s.RegMainConfiguration.SetValue(uint32_t(num(k + QStringLiteral("MAINCONFIGURATION"))));
        s.RegPhaseDetectorGain.SetValue(uint32_t(num(k + QStringLiteral("PHASEDETECTOR"))));
        s.RegRDivider = word(k + QStringLiteral("RDIVIDER"));
        s.RegToProgram = regToProgram(Value(k + QStringLiteral("REGTOPROGRAM")));
        s.NStart.SetValue(uint32_t(num(k + QStringLiteral("NSTART"))));
        s.NOffset = int16_t(num(k + QStringLiteral("NOFFSET")));
        s.SynthesizerChain = chainByte(Value(k + QStringLiteral("CHAIN")));
        s.FrequencyReadOnly = flag(k + QStringLiteral("FREQREADONLY"));
        s.FixedBw = flag(k + QStringLiteral("FIXEDBW"));
        s.SynthesizerPowerOnReadOnly = flag(k + QStringLiteral("ONOFFREADONLY"));
        s.BwMin = uint32_t(num(k + QStringLiteral("BWMIN")));
        s.BwMax = uint32_t(num(k + QStringLiteral("BWMAX")));
        s.ChannelMin = word(k + QStringLiteral("CHMIN"));
        s.ChannelMax = word(k + QStringLiteral("CHMAX"));
        s.FilterGuardBand = uint32_t(num(k + QStringLiteral("GUARDBAND")));
        s.SawFilterBw = uint32_t(num(k + QStringLiteral("SAWFILTERBW")));
        s.StartFrequency = uint32_t(num(k + QStringLiteral("STARTFREQUENCY")));
        s.StepSize = uint32_t(num(k + QStringLiteral("STEPSIZE")));
        s.SynthesizerChannelJump = byte(k + QStringLiteral("CHANNELJUMP"));
        s.TemperatureSintNShift = int8_t(num(k + QStringLiteral("TEMPERATURESINTNSHIFT")));
        setText(s.Description, Value(k + QStringLiteral("DESCRIPTION")));
        setText(s.Band, Value(k + QStringLiteral("BAND")));
        setText(s.SawFilterModelName, Value(k + QStringLiteral("MODELNAME")));
    }
    for (int n = 1; n <= PloverXFilterSlots; ++n) {
        const QString k = QStringLiteral("FILTER0") + QString::number(n);
        TOrvoFilterDefinition7& f = d.FilterStructureParameters[std::size_t(n - 1)];
        f.Kind = byte(k + QStringLiteral("KIND"));
        f.SintA = byte(k + QStringLiteral("SINTA"));
        f.SintB = byte(k + QStringLiteral("SINTB"));
        f.SintC = byte(k + QStringLiteral("SINTC"));
        f.SintD = byte(k + QStringLiteral("SINTD"));
        f.AGCIndex = byte(k + QStringLiteral("AGCINDEX"));
        f.AttIndex = byte(k + QStringLiteral("ATTINDEX"));
    }

    // A list shorter than its table leaves the rest 0, not what an earlier definition set.
    fConfigurableInformation = {};
    TPloverConfigurableInformation& c = fConfigurableInformation;
    c.SerialNumber.SetText(Value(QStringLiteral("SETSERIALNUMBER")));
    c.AttenuationUplink = byte(QStringLiteral("SETATTENUATIONUPLINKDB"));
    c.AttenuationDownlink = byte(QStringLiteral("SETATTENUATIONDOWNLINKDB"));
    c.PaULon = isOn(Value(QStringLiteral("SETPAUL")));
    c.PaDLon = isOn(Value(QStringLiteral("SETPADL")));
    for (int n = 1; n <= PloverXSynthesizerSlots; ++n) {
        const QString k = QStringLiteral("SETSYNTHESIZER0") + QString::number(n);
        TPloverSynthesizerSetting& s = c.Synthesizer[std::size_t(n - 1)];
        s.On = isOn(Value(k));
        s.Channel = word(k + QStringLiteral("CHANNEL"));
        s.UserOffset = int16_t(num(k + QStringLiteral("USEROFFSET")));
    }
    c.AGCVRCON_UL = byte(QStringLiteral("SETAGCVRCONUL"));
    c.AGCVRCON_DL = byte(QStringLiteral("SETAGCVRCONDL"));
    setList(c.ADPowerOutTable, Value(QStringLiteral("SETTABLEADPOWEROUT")));
    setList(c.AttenuationUplinkTable, Value(QStringLiteral("SETTABLEATTUL")));
    setList(c.AttenuationDownlinkTable, Value(QStringLiteral("SETTABLEATTDL")));
    setList(c.AGCUplinkTable, Value(QStringLiteral("SETTABLEAGCUL")));
    setList(c.AGCDownlinkTable, Value(QStringLiteral("SETTABLEAGCDL")));

    CopyParametersFromNormalToBinary();
    return true;
}
