#pragma once
// A model's parameter table from its field list: the model declares its packed binary record,
// its normal record and one TOrvoParameterFieldList, and gets the block transfer, both
// conversions and the identity texts without writing any of them:
//
//   class TFooParametersClass : public TOrvoParametersTable<TFooFieldList> { };
//
// The identity operations work on the normal record's fields DeviceType, DeviceCustomerModel,
// DeviceClassName, DeviceDescription, DeviceCIU and ParametersCount where the model has them.

#include "devices/framework/OrvoParameterFields.h"
#include "devices/framework/QuintarOrvoDeviceParametersClass.h"

#include <QString>

// A table is best declared from one list of its fields, LIST(FIELD, TEXT), naming each field with
// FIELD(type, name) for numbers and records or TEXT(size, name) for texts (BYTEARRAYnn in the
// image, STRnn in the record). The packed image, the record and the field list are then all
// expanded from it and cannot drift apart:
//
//   #define FOO_FIELDS(FIELD, TEXT) ORVO_TABLE_IDENTITY_FIELDS(FIELD, TEXT) FIELD(uint8_t, Gain)
//   #pragma pack(push, 1)
//   struct TFooBinary { FOO_FIELDS(ORVO_TABLE_MEMBER, ORVO_TABLE_BINARY_TEXT) };
//   #pragma pack(pop)
//   struct TFooRecord { FOO_FIELDS(ORVO_TABLE_MEMBER, ORVO_TABLE_RECORD_TEXT) };
//   struct TFooFieldList : TOrvoParameterFieldList<TFooBinary, TFooRecord> {
//       static constexpr std::array Fields { FOO_FIELDS(ORVO_TABLE_FIELD_ENTRY,
//           ORVO_TABLE_FIELD_ENTRY) };
//   };
#define ORVO_TABLE_MEMBER(Type, Name) Type Name;
#define ORVO_TABLE_BINARY_TEXT(Size, Name) BYTEARRAY##Size Name;
#define ORVO_TABLE_RECORD_TEXT(Size, Name) STR##Size Name;
#define ORVO_TABLE_FIELD_ENTRY(TypeOrSize, Name) ORVO_FIELD(Name),

// The identity most tables open with: the parameter count and the five identity texts.
#define ORVO_TABLE_IDENTITY_FIELDS(FIELD, TEXT)                                                    \
    FIELD(uint16_t, ParametersCount)                                                               \
    TEXT(05, DeviceType)                                                                           \
    TEXT(40, DeviceCIU)                                                                            \
    TEXT(24, DeviceCustomerModel)                                                                  \
    TEXT(100, DeviceDescription)                                                                   \
    TEXT(20, DeviceClassName)

template <class TFieldList, uint16_t BlockSize = 64>
class TOrvoParametersTable : public TQuintarOrvoDeviceParametersClass
{
public:
    using Binary = typename TFieldList::Binary;
    using Normal = typename TFieldList::Normal;
    static constexpr uint8_t DefaultBlockCount
        = OrvoDataBlockCount(sizeof(Binary), sizeof(Normal), BlockSize);
    static_assert(DefaultBlockCount <= MaxBlocks, "the block flags cover 100 blocks");
    static_assert(OrvoFieldsCoverRecords<Binary, Normal>(TFieldList::Fields),
        "the field list must name every byte of the binary record once, in order");

    TOrvoParametersTable()
        : TQuintarOrvoDeviceParametersClass(BlockSize, sizeof(Binary), sizeof(Normal))
    {
        // A table never read from a device reads as a blank type, not an empty one.
        if constexpr (requires(Normal n) { n.DeviceType.Capacity; })
            fData.DeviceType.SetText(QString(int(decltype(fData.DeviceType)::Capacity), ' '));
        CopyParametersFromNormalToBinary();
    }

    const Normal& Data() const { return fData; }
    Normal& Data() { return fData; }
    void SetData(const Normal& value) { fData = value; }
    const Binary& DataInBinary() const { return fDataInBinary; }

    void CopyParametersFromBinaryToNormal() override
    {
        OrvoCopyBinaryToNormal(TFieldList::Fields, reinterpret_cast<const uint8_t*>(&fDataInBinary),
            reinterpret_cast<uint8_t*>(&fData));
    }
    void CopyParametersFromNormalToBinary() override
    {
        OrvoCopyNormalToBinary(TFieldList::Fields, reinterpret_cast<const uint8_t*>(&fData),
            reinterpret_cast<uint8_t*>(&fDataInBinary));
    }

    // Type and customer model are padded with blanks to their full width (the device shows them
    // in fixed columns); the model string is stored as given, cut to its width.
    void SetDeviceInit0Parameters(
        const QString& DeviceType, const QString& DeviceModel, const QString& DeviceClassName)
    {
        if constexpr (requires(Normal n) { n.DeviceType.Capacity; })
            SetPadded(fData.DeviceType, DeviceType);
        if constexpr (requires(Normal n) { n.DeviceCustomerModel.Capacity; })
            SetPadded(fData.DeviceCustomerModel, DeviceModel);
        if constexpr (requires(Normal n) { n.DeviceClassName.Capacity; })
            fData.DeviceClassName.SetText(
                DeviceClassName.left(int(decltype(fData.DeviceClassName)::Capacity)));
    }
    void SetDeviceInit1Parameters(const QString& DeviceDescription)
    {
        if constexpr (requires(Normal n) { n.DeviceDescription.Capacity; })
            SetPadded(fData.DeviceDescription, DeviceDescription);
    }

    TOrvoParametersIdentity Identity() const override
    {
        TOrvoParametersIdentity id;
        if constexpr (requires(Normal n) { n.ParametersCount + 0; })
            id.ParametersCount = uint32_t(fData.ParametersCount);
        if constexpr (requires(Normal n) { n.DeviceType.Text(); })
            id.DeviceType = fData.DeviceType.Text();
        if constexpr (requires(Normal n) { n.DeviceCustomerModel.Text(); })
            id.CustomerModel = fData.DeviceCustomerModel.Text();
        if constexpr (requires(Normal n) { n.DeviceCIU.Text(); })
            id.CIU = fData.DeviceCIU.Text();
        if constexpr (requires(Normal n) { n.DeviceDescription.Text(); })
            id.Description = fData.DeviceDescription.Text();
        if constexpr (requires(Normal n) { n.DeviceClassName.Text(); })
            id.ClassName = fData.DeviceClassName.Text();
        return id;
    }

protected:
    std::span<uint8_t> BinaryImage() override
    {
        return { reinterpret_cast<uint8_t*>(&fDataInBinary), sizeof(Binary) };
    }
    std::span<const uint8_t> BinaryImage() const override
    {
        return { reinterpret_cast<const uint8_t*>(&fDataInBinary), sizeof(Binary) };
    }

    Normal fData {};
    Binary fDataInBinary {};

private:
    template <std::size_t N> static void SetPadded(TFixedString<N>& field, const QString& text)
    {
        field.SetText(text.leftJustified(int(N), QLatin1Char(' '), true));
    }
};
