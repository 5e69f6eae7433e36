/*
 * The fixed table of model names with their window class names. A span over the constexpr array is
 * returned, so callers walk the entries in match order without copying.
 */
#include "devices/registry/OrvoModelRange.h"

namespace {

constexpr TOrvoRangeModel Range[] {
    { "Plover", "TfrmPlover" },
    { "PloverX", "TfrmPloverX" },
    { "HeronK", "TfrmHeronK" },
    { "HeronL", "TfrmHeronL" },
    { "HeronM", "TfrmHeronM" },
    { "HeronN", "TfrmHeronN" },
    { "HeronQ_T", "TfrmHeronQ_T" },
    { "Egret1", "TfrmEgret1" },
    { "Egret2", "TfrmEgret2" },
    { "Egret2W", "TfrmEgret2W" },
    { "Egret3", "TfrmEgret3" },
    { "Egret4", "TfrmEgret4" },
    { "Gannet", "TfrmGannet" },
    { "GannetX", "TfrmGannetX" },
    { "Osprey-2xHeronLP", "TfrmOsprey_2xHeronLP" },
    { "OspreyX", "TfrmOspreyX" },
    { "OspreyXPloverXP", "TfrmOspreyXPloverXP" },
    { "OspreyXQT", "TfrmOspreyXQT" },
    { "Kestrel", "TfrmKestrel" },
    { "Swift", "TfrmSwift" },
    { "SwiftX", "TfrmSwiftX" },
    { "SwiftY", "TfrmSwiftY" },
    { "SwiftZ", "TfrmSwiftZ" },
    { "Martin", "TfrmMartin" },
};

} // namespace

// The span views static storage and stays valid for the whole program.
std::span<const TOrvoRangeModel> OrvoModelRange()
{
    return Range;
}
