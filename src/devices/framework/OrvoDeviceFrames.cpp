/*
 * Builds request frames and sets up a reply's command, data bounds and reader. The reader's window
 * runs from the data start to the trailer. Its starting point skips the serial number, except on
 * identity page 0, where it starts at the first length byte. SerialNumber reads through a reader
 * of its own, so the shared reader keeps its position.
 */
#include "devices/framework/OrvoDeviceFrames.h"

#include "devices/framework/OrvoDeviceTypes.h"

#include <algorithm>

QByteArray OrvoBuildRequest(uint8_t cmd, uint8_t index, const QByteArray& params)
{
    // An oversize request yields an empty frame rather than one with a truncated length field.
    if (params.size() > OrvoMaxRequestData)
        return {};
    QByteArray payload;
    payload.reserve(params.size() + 2);
    payload.append(char(cmd));
    payload.append(char(index));
    payload.append(params);
    return BuildOrvoFrame(payload, true);
}

TOrvoReply::TOrvoReply(const QByteArray& frame, uint8_t pageBits)
    : fFrame(frame)
{
    if (HasHeader()) {
        fCmd.Cmd = uint8_t(fFrame.at(CmdPosition));
        fCmd.Index = uint8_t(fFrame.at(IndexPosition));
    }
    // A frame shorter than the header plus trailer would put the data end before the data start;
    // for a 6-byte frame, 6 - 3 = 3 is raised to 5.
    fDataEnd = std::max(DataPosition, fFrame.size() - TrailerSize);
    qsizetype start = DataPosition;
    // With pageBits 0x0F, index 0x20 (unit 2, page 0) masks to 0, so the reply is read in the
    // identity-page-0 layout.
    if (!(fCmd.Cmd == OrvoCommand::Init && (fCmd.Index & pageBits) == 0)) {
        // Past the serial number; a length that points beyond the data leaves nothing to read.
        const uint8_t length = fFrame.size() > DataPosition ? uint8_t(fFrame.at(DataPosition)) : 0;
        // A length byte of 8 gives a start of 14. A start past the data end leaves the reader's
        // Has false for any read.
        start = DataPosition + 1 + length;
    }
    fReader = TOrvoByteReader(fFrame, DataPosition, fDataEnd, start);
}

bool TOrvoReply::SerialNumber(QByteArray& serial) const
{
    if (fFrame.size() <= 12)
        return false;
    TOrvoByteReader r(fFrame, DataPosition, fDataEnd, DataPosition);
    uint8_t length = 0;
    // The length byte and the bytes it announces must both lie inside the data, or the read fails.
    return r.Read(length) && r.ReadBytes(length, serial);
}
