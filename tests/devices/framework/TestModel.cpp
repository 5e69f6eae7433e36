#include "TestModel.h"

TClassOrvoDeviceInfoTestModel::TClassOrvoDeviceInfoTestModel()
    : TClassOrvoDeviceInfo(TestModelDefinition, std::make_unique<TTestModelParametersClass>())
{
}

void TClassOrvoDeviceInfoTestModel::DecodeReply(TOrvoReply& reply)
{
    TOrvoByteReader& r = reply.Reader();
    if (reply.Is(OrvoCommand::Status, 0)) {
        r.Read(fStatus.General) && r.Read(fStatus.Attenuation);
    } else if (reply.Is(OrvoCommand::Config, 0)) {
        r.Read(fAGCReference);
    } else if (reply.Is(OrvoCommand::Info, 0)) {
        DecodeInfoPage0(r);
        r.Read(fUplinkGain);
    } else {
        TClassOrvoDeviceInfo::DecodeReply(reply);
    }
}
