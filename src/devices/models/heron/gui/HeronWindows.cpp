/*
 * Gives each Heron window its layout, and a constructor that passes TfrmHeronFamily that layout
 * plus a new device-information object and a new parameters object of the same member.
 */
#include "devices/models/heron/gui/HeronWindows.h"

namespace {

// HeronN keeps every default of THeronWindowLayout: 28 synthesizer rows and all pages and tabs,
// without the PA buttons.
constexpr THeronWindowLayout HeronNLayout {
    .ObjectName = "frmHeronN", .Model = "HeronN", .Member = THeronMember::N
};

// Designated initializers must name the fields in the order THeronWindowLayout declares them, or
// the constexpr layout will not compile.
constexpr THeronWindowLayout HeronMLayout {
    .ObjectName = "frmHeronM",
    .Model = "HeronM",
    .Member = THeronMember::M,
    .ShowInformationControls = false,
};

constexpr THeronWindowLayout HeronLLayout {
    .ObjectName = "frmHeronL",
    .Model = "HeronL",
    .Member = THeronMember::L,
    .SynthesizerRows = 16,
    .Analog = false,
    .Hardware = false,
    // Its configuration page 2 ends before the "ShowInformation" flags.
    .ShowInformationControls = false,
};

// SynthesizerRows 0 removes the Synthesizers page, and PaButtons adds the four PA buttons to the
// Status tab.
constexpr THeronWindowLayout HeronQ_TLayout {
    .ObjectName = "frmHeronQ_T",
    .Model = "HeronQ_T",
    .Member = THeronMember::Q_T,
    .SynthesizerRows = 0,
    .InfoAndEngMode = false,
    .DeviceModel = false,
    .PaButtons = true,
};

// Only Info and EngMode stay among the optional tabs, and they come before Configuration.
constexpr THeronWindowLayout HeronKLayout {
    .ObjectName = "frmHeronK",
    .Model = "HeronK",
    .Member = THeronMember::K,
    .SynthesizerRows = 16,
    .Analog = false,
    .PowerPages = false,
    .Hardware = false,
    .ProductionMode = false,
    .ConfigurationFile = false,
    .DeviceModel = false,
    .ConfigurationAfterEngMode = true,
    .ShowInformationControls = false,
};

} // namespace

// The base takes ownership of both objects through the unique pointers.
TfrmHeronN::TfrmHeronN(QWidget* parent)
    : TfrmHeronFamily(parent, HeronNLayout, std::make_unique<TClassOrvoDeviceInfoHeronN>(),
        std::make_unique<THeronNParametersClass>())
{
}

TfrmHeronM::TfrmHeronM(QWidget* parent)
    : TfrmHeronFamily(parent, HeronMLayout, std::make_unique<TClassOrvoDeviceInfoHeronM>(),
        std::make_unique<THeronMParametersClass>())
{
}

TfrmHeronL::TfrmHeronL(QWidget* parent)
    : TfrmHeronFamily(parent, HeronLLayout, std::make_unique<TClassOrvoDeviceInfoHeronL>(),
        std::make_unique<THeronLParametersClass>())
{
}

TfrmHeronQ_T::TfrmHeronQ_T(QWidget* parent)
    : TfrmHeronFamily(parent, HeronQ_TLayout, std::make_unique<TClassOrvoDeviceInfoHeronQ_T>(),
        std::make_unique<THeronQ_TParametersClass>())
{
}

TfrmHeronK::TfrmHeronK(QWidget* parent)
    : TfrmHeronFamily(parent, HeronKLayout, std::make_unique<TClassOrvoDeviceInfoHeronK>(),
        std::make_unique<THeronKParametersClass>())
{
}
