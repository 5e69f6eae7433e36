// Every registered model's definition, as a table: what it states about its parameter table
// agrees with the table its device object works with, and its window's edit areas each have
// flags and a countdown of their own, where the editing state has room for them.

#include "ModelTestName.h"
#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "devices/registry/OrvoModelRegistry.h"
#include "devices/report/OrvoFieldSettings.h"
#include "devices/window/ClassOrvoDeviceForm.h"
#include "devices/window/DeviceWindowFactory.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

class ModelDefinition : public ::testing::TestWithParam<QString>
{
protected:
    const TOrvoModel& Model() const { return *FindOrvoModel(GetParam()); }
    const TOrvoDeviceDefinition& Definition() const { return *Model().Definition; }
};

TEST_P(ModelDefinition, StatesTheBlockWritesOfItsTable)
{
    const TOrvoDeviceDefinition& d = Definition();
    const std::unique_ptr<TClassOrvoDeviceInfo> device = Model().CreateDevice();
    ASSERT_NE(device, nullptr);
    const TQuintarOrvoDeviceParametersClass& table = device->Parameters();
    EXPECT_EQ(table.BufferSize(), d.BlockSize);
    EXPECT_EQ(OrvoBlockWriteCommand(table.BufferSize()), d.BlockWriteCommand);
    EXPECT_NE(d.BlockWriteCommand, 0);
    // The table the model's window writes whole is cut in the same blocks.
    const std::unique_ptr<TClassOrvoDeviceGUI> window(CreateDeviceWindow(GetParam(), nullptr));
    if (window && window->OrvoDeviceNewConfiguration())
        EXPECT_EQ(window->OrvoDeviceNewConfiguration()->BufferSize(), d.BlockSize);
    // The identity blocks are blocks of the table.
    EXPECT_LE(d.IdentityBlockCount, table.DataBlockCount());
    // Changing the model writes the identity blocks: a model offering it must have some.
    if (FindEditArea(d, "change model"))
        EXPECT_GT(d.IdentityBlockCount, 0);
}

TEST_P(ModelDefinition, EditAreasHaveSlotsOfTheirOwn)
{
    const TOrvoDeviceDefinition& d = Definition();
    std::set<std::string> names;
    std::set<int> flags;
    std::set<int> counts;
    for (const TOrvoEditArea& a : d.EditAreas) {
        SCOPED_TRACE(a.Name);
        EXPECT_FALSE(std::string(a.Name).empty());
        EXPECT_TRUE(names.insert(a.Name).second) << "name used twice";
        for (const int flag : { a.EditingFlag, a.FinishedFlag }) {
            EXPECT_GE(flag, 0);
            EXPECT_LT(flag, TOrvoLogicalInformation::FlagCount);
            EXPECT_NE(flag, TOrvoLogicalInformation::PollingModeFlag);
            EXPECT_TRUE(flags.insert(flag).second) << "flag " << flag << " used twice";
        }
        EXPECT_GE(a.CountIndex, 0);
        EXPECT_LT(a.CountIndex, TOrvoLogicalInformation::CountCount);
        EXPECT_TRUE(counts.insert(a.CountIndex).second)
            << "count " << a.CountIndex << " used twice";
        EXPECT_EQ(FindEditArea(d, a.Name), &a);
    }
}

// A program sets a field as the window's accept of its area writes it: the area must be one the
// model's window has.
TEST_P(ModelDefinition, WritableFieldsBelongToDeclaredAreas)
{
    if (!Model().Settings.Fields)
        GTEST_SKIP() << "no writable fields";
    const std::unique_ptr<TClassOrvoDeviceInfo> device = Model().CreateDevice();
    for (const TOrvoWritableField& f : Model().Settings.Fields(*device))
        EXPECT_NE(FindEditArea(Definition(), f.Area.toStdString()), nullptr)
            << f.Name.toStdString() << " in " << f.Area.toStdString();
}

// A unit number and a page share the index byte, four bits each; production blocks are a range
// of whole blocks, and a reply of the table's own block command must fit the table's blocks.
TEST_P(ModelDefinition, UnitPagesAndProductionBlocksFitTheirBytes)
{
    const TOrvoDeviceDefinition& d = Definition();
    EXPECT_LE(d.Units.UnitCount, 16);
    if (!d.Units.Pages.empty())
        EXPECT_GE(d.Units.UnitCount, 1);
    for (const TOrvoCmd& p : d.Units.Pages)
        EXPECT_LE(p.Index, 15) << "command " << int(p.Cmd);
    const TOrvoProductionBlocks& production = d.ProductionBlocks;
    if (production.ReadCommand == 0)
        return;
    EXPECT_TRUE(production.Declared());
    EXPECT_LE(2 + production.BlockSize, OrvoMaxPayload);
    for (uint8_t write : d.PriorityCommands)
        EXPECT_NE(production.ReadCommand, write);
    const std::unique_ptr<TClassOrvoDeviceInfo> device = Model().CreateDevice();
    if (d.ReadsParameterBlocks
        && OrvoBlockReadCommand(device->Parameters().BufferSize()) == production.ReadCommand)
        EXPECT_EQ(production.BlockSize, device->Parameters().BufferSize());
}

INSTANTIATE_TEST_SUITE_P(
    RegisteredModels, ModelDefinition, ::testing::ValuesIn(OrvoModelNames()), ModelTestName);

} // namespace
