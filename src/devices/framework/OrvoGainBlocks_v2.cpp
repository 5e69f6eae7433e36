/*
 * Sets an attenuator's level, raising its change event only when the level actually differs.
 */
#include "devices/framework/OrvoGainBlocks_v2.h"

void TClassOrvoAttenuator_v2::Setdb(uint8_t value)
{
    if (value == fAttenuationdb)
        return;
    fAttenuationdb = value;
    if (fOnAttenuatorStatusChange) {
        const TNotifyEvent handler = fOnAttenuatorStatusChange;
        handler(this);
    }
}
