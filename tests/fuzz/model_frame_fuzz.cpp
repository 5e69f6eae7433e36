// Any bytes as a reply to every registered model: the first byte picks the model (its low seven
// bits, modulo how many there are) and whether the device logs (its high bit: writing the log
// lines costs several times the decoding, so inputs without it keep the rate up while those with
// it still reach the log lines), the rest is the reply, framed correctly so the model's decoder is
// reached (seeded with the replies of the simulated devices). Decoding gives a defined result and
// never reads past the reply, the model rebuilds its information from the table, and the command
// cycle goes on. A new model is fuzzed as soon as it is registered. The built-in models keep
// their numbers whatever else the program registers (the seeds pick them by number); the models
// linked in beside them (the test-only model, with its pages addressed per unit and its
// production blocks) follow them.

#include "DeviceReplyFuzz.h"
#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "devices/models/OrvoBuiltInModels.h"
#include "devices/registry/OrvoModelRegistry.h"

#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::vector<std::unique_ptr<TClassOrvoDeviceInfo>> devices = [] {
        const QStringList linkedIn = OrvoModelNames();
        RegisterBuiltInModels();
        std::vector<std::unique_ptr<TClassOrvoDeviceInfo>> made;
        for (const bool builtIn : { true, false }) {
            for (const TOrvoModel& m : OrvoModels()) {
                if (linkedIn.contains(m.Name) != builtIn)
                    made.push_back(m.CreateDevice());
            }
        }
        return made;
    }();
    if (size < 1 || devices.empty())
        return 0;
    TClassOrvoDeviceInfo& device = *devices[(data[0] & 0x7F) % devices.size()];
    device.SetLogEnable((data[0] & 0x80) != 0);
    return FuzzFamilyDeviceReply(device, data + 1, size - 1);
}
