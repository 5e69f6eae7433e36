/*
 * Decodes the test model's own status, configuration and information pages into its status bytes,
 * AGC reference, synthesizer state and uplink gain, and passes every other reply to
 * TClassOrvoDeviceInfo. It also copies the parameter table's synthesizer and filter records into
 * the device information, holding the same records lock that the header's accessors take.
 */
#include "TestModel.h"

TClassOrvoDeviceInfoTestModel::TClassOrvoDeviceInfoTestModel()
    : TClassOrvoDeviceInfo(TestModelDefinition, std::make_unique<TTestModelParametersClass>())
{
}

void TClassOrvoDeviceInfoTestModel::DecodeReply(TOrvoReply& reply)
{
    TOrvoByteReader& r = reply.Reader();
    if (reply.Is(OrvoCommand::Status, 0)) {
        // A short read stops decoding at once. Fields read before it keep their new values.
        if (!(r.Read(fStatus.General) && r.Read(fStatus.Attenuation)))
            return;
        // While the user edits the status tab, the synthesizers keep what the user set.
        if (LogicalInformationEditingStatusTab())
            return;
        // One flag byte and one channel per synthesizer follow in order. A reply cut between them
        // updates only the synthesizers before the cut.
        for (int n = 1; n <= SynthesizersCount(); ++n) {
            uint8_t flags = 0;
            uint16_t channel = 0;
            if (!(r.Read(flags) && r.Read(channel)))
                return;
            Synthesizer(n)->ApplyStatusReply(flags, channel);
        }
    } else if (reply.Is(OrvoCommand::Config, 0)) {
        if (!r.Read(fAGCReference))
            return;
        for (int n = 1; n <= SynthesizersCount(); ++n) {
            int16_t offset = 0;
            if (!r.Read(offset))
                return;
            Synthesizer(n)->Status().SetNUserOffset(offset);
        }
    } else if (reply.Is(OrvoCommand::Info, 0)) {
        DecodeInfoPage0(r);
        // The model's uplink gain is the byte that follows whatever DecodeInfoPage0 consumes.
        r.Read(fUplinkGain);
    } else {
        TClassOrvoDeviceInfo::DecodeReply(reply);
    }
}

void TClassOrvoDeviceInfoTestModel::UpdateDeviceInformationFromParameters()
{
    // The lock is held across the base update and both model-specific updates.
    const TRecordsLock lock = LockRecords();
    TClassOrvoDeviceInfo::UpdateDeviceInformationFromParameters();
    const TTestModelParametersStruct& data = TestParameters().Data();
    UpdateSynthesizerFromParameters(data.SynthesizerParameters, data.DeviceSynthesizersCount);
    UpdateFiltersFromParameters(data.FilterStructureParameters);
}
