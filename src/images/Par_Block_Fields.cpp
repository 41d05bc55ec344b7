// The table of parameter block fields and the checks of a block read back.
#include "images/Par_Block_Fields.h"

#include <algorithm>

#include "compiler/Bank_Layout.h"
#include "compiler/Le_Bytes.h"
#include "compiler/Par_Block.h"

namespace {

using K = Par_Field_Kind;
namespace O = Par_Offset;

// Check_Reserved walks this table in order and treats any gap before a field as reserved bytes, so
// entries must stay sorted by offset and must not overlap.
constexpr Par_Field Fields[] = {
    {"Fixed_0", "fixed value at offset 0", O::Fixed_250000_A, 4, K::Fixed, 250000, "", false},
    {"Fixed_4", "fixed value at offset 4", O::Fixed_250000_B, 4, K::Fixed, 250000, "", false},
    {"Fixed_12", "fixed value at offset 12", O::Fixed_9600, 4, K::Fixed, 9600, "", false},
    {"Modbus_TCP_Master_TimeOut", "Modbus request time-out", O::Modbus_TimeOut, 4, K::Number, 0, "ms", false},
    {"Modbus_TCP_Master_Cyclic", "delay between Modbus requests", O::Modbus_Cyclic, 4, K::Number, 0, "ms", false},
    {"Modbus_TCP_Master_IP", "Modbus TCP address", O::Modbus_IP, 4, K::Ip4, 0, "", false},
    {"Modbus_TCP_Master_SM", "Modbus TCP subnet mask", O::Modbus_SM, 4, K::Ip4, 0, "", false},
    {"Modbus_TCP_Master_GAT", "Modbus TCP gateway", O::Modbus_GAT, 4, K::Ip4, 0, "", false},
    {"Fixed_52", "fixed value at offset 52", O::Fixed_10000, 2, K::Fixed, 10000, "", false},
    {"Fixed_54", "fixed value at offset 54", O::Fixed_10001_A, 2, K::Fixed, 10001, "", false},
    {"Fixed_56", "fixed value at offset 56", O::Fixed_10001_B, 2, K::Fixed, 10001, "", false},
    {"NTP_Name_Add", "NTP server name address", O::NTP_Name_Add, 4, K::Address, 0, "", true},
    {"NTP_Poll_Time", "NTP poll time", O::NTP_Poll_Time, 4, K::Number, 0, "", false},
    {"Rule_Count", "number of Modbus rules", O::Rule_Count, 4, K::Number, 0, "", true},
    {"Rule_Table_Add", "rule table address", O::Rule_Table_Add, 4, K::Address, Rule_Table_Address, "", true},
    {"IEC61850_Server_IP", "IEC 61850 address", O::IEC61850_IP, 4, K::Ip4, 0, "", false},
    {"IEC61850_Server_SM", "IEC 61850 subnet mask", O::IEC61850_SM, 4, K::Ip4, 0, "", false},
    {"IEC61850_Server_GAT", "IEC 61850 gateway", O::IEC61850_GAT, 4, K::Ip4, 0, "", false},
    {"Fixed_436", "fixed bytes at offset 436", O::Fixed_Eights, 8, K::Fixed_Bytes, 8, "", false},
    {"Network_Flags", "network flags", O::Network_Flags, 2, K::Flags, 0, "", false},
    {"Eth_Conn_Device_Name", "device name", O::Device_Name, Device_Name_Field, K::Text, 0, "", false},
    {"Eth_Conn_Secondary_DNS", "secondary DNS server", O::Secondary_DNS, 4, K::Ip4, 0, "", false},
    {"IEC61850_Server_Name_Of_Server", "IEC 61850 server name", O::Server_Name, Server_Name_Field, K::Text, 0, "",
     false},
    {"Eth_Conn_Primary_DNS", "primary DNS server", O::Primary_DNS, 4, K::Ip4, 0, "", false},
    {"Section_Add", "IEC 61850 section address", O::Section_Add, 4, K::Address, IEC61850_Section_Address, "",
     true},
    {"Image_Version", "image version", O::Image_Version, Image_Version_Field, K::Version, 0, "", false},
    {"Checksum", "checksum", O::Checksum, 4, K::Checksum, 0, "", true},
};

// Only bit 0 may be set; Check_Field rejects a value with any other bit.
constexpr std::uint16_t Known_Network_Flags = 1;   // bit 0: DHCP on the cable connection
// Eight bytes, the whole version field: the text followed by three zero bytes.
constexpr std::string_view Version_Text("1.003\0\0\0", 8);

std::span<const std::uint8_t> Bytes_Of(const Par_Block& block)
{
    return block.Bytes;
}

std::string Dotted(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return std::to_string(bytes[offset]) + "." + std::to_string(bytes[offset + 1]) + "."
           + std::to_string(bytes[offset + 2]) + "." + std::to_string(bytes[offset + 3]);
}

std::string Text_Of(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t length)
{
    // Only trailing zero bytes are cut, so "1.003" followed by three zeros in an 8-byte field
    // gives end = 5; a zero inside the text is kept.
    std::size_t end = length;
    while (end > 0 && bytes[offset + end - 1] == 0)
        --end;   // the padding after the text
    return Device_Text({reinterpret_cast<const char*>(bytes.data()) + offset, end});
}

// The values the compiler always writes the same.
void Check_Fixed(const Image_Bytes& bank1, const Par_Field& field)
{
    // A Fixed field is one little-endian number of `length` bytes; a Fixed_Bytes field is `length`
    // separate bytes, each of which must equal `fixed` (for Fixed_436, eight bytes of 8).
    const std::size_t width = field.kind == K::Fixed ? field.length : 1;
    const std::size_t count = field.kind == K::Fixed ? 1 : field.length;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t value = bank1.Le(field.offset + i, width, field.name);
        if (value != field.fixed)
            bank1.Fail(field.offset + i, field.name,
                       std::to_string(value) + " where the compiler always writes " + std::to_string(field.fixed));
    }
}

// An address with one possible value, or the NTP name's: 0 or its address.
void Check_Address(const Image_Bytes& bank1, const Par_Field& field)
{
    // A nonzero `fixed` means the address has exactly that one value; a zero `fixed` is the NTP
    // name's case, where 0 means no name.
    const std::uint32_t value = bank1.U32(field.offset, field.name);
    if (field.fixed != 0 && value != field.fixed)
        bank1.Fail(field.offset, field.name, Hex32(value) + " where the layout puts " + Hex32(field.fixed));
    if (field.fixed == 0 && value != 0 && value != NTP_Name_Address)
        bank1.Fail(field.offset, field.name, Hex32(value) + " is neither 0 nor " + Hex32(NTP_Name_Address));
}

void Check_Field(const Image_Bytes& bank1, const Par_Field& field)
{
    // Only fields of up to 4 bytes are read as a number; text, version and Fixed_Bytes fields get
    // 0 here, and only Flags and Number use `value`.
    const std::uint32_t value = field.length <= 4 ? bank1.Le(field.offset, field.length, field.name) : 0;
    switch (field.kind) {
    case K::Fixed:
    case K::Fixed_Bytes:
        Check_Fixed(bank1, field);
        break;
    case K::Address:
        Check_Address(bank1, field);
        break;
    case K::Flags:
        // A value of 3, for example, has bit 1 set and fails even though bit 0 is allowed.
        if ((value & ~std::uint32_t{Known_Network_Flags}) != 0)
            bank1.Fail(field.offset, field.name, "bits other than bit 0 (DHCP) are set: " + std::to_string(value));
        break;
    case K::Version:
        // The field must hold the version text exactly or be all zero; anything else, even a
        // partly filled field, fails.
        if (std::string_view text = bank1.Raw(field.offset, field.length, field.name);
            text != Version_Text && text != std::string_view("\0\0\0\0\0\0\0\0", 8))
            bank1.Fail(field.offset, field.name, "neither \"1.003\" nor empty");
        break;
    case K::Number:
        // Rule_Count is the only Number field with a bound; the times and the NTP poll time take
        // any value.
        if (field.offset == Par_Offset::Rule_Count && value > Rule_Table_Capacity)
            bank1.Fail(field.offset, field.name, std::to_string(value) + " rules, more than the "
                                                     + std::to_string(Rule_Table_Capacity) + " records of the rule table");
        break;
    default:
        break;
    }
}

// Every byte that no field covers is reserved and zero.
void Check_Reserved(const Image_Bytes& bank1)
{
    // `at` is the end of the previous field: with fields at 4 (4 bytes) and 12, bytes 8 to 11 are
    // checked to be zero.
    std::size_t at = 0;
    for (const Par_Field& field : Par_Block_Fields()) {
        if (field.offset > at)
            bank1.Expect_Zero(at, field.offset - at, "reserved bytes");
        at = field.offset + field.length;
    }
}

void Check_Checksum(const Image_Bytes& bank1, const Par_Block& block)
{
    // The stored sum is compared with the one computed over the block just copied, so the copy
    // must come first.
    const std::uint32_t stored = bank1.U32(Par_Offset::Checksum, "checksum");
    const std::uint32_t sum = Par_Block_Checksum(block);
    if (stored != sum)
        bank1.Fail(Par_Offset::Checksum, "checksum",
                   Hex32(stored) + " stored, but the bytes 0 to 2043 add up to " + Hex32(sum));
}

} // namespace

std::span<const Par_Field> Par_Block_Fields()
{
    return Fields;
}

std::string Par_Field_Value(const Par_Block& block, const Par_Field& field)
{
    auto bytes = Bytes_Of(block);
    switch (field.kind) {
    case K::Ip4:
        return Dotted(bytes, field.offset);
    case K::Address:
    case K::Checksum:
        // Addresses and the checksum are always shown as four bytes in hexadecimal.
        return Hex32(Get_Le(bytes, field.offset, 4));
    case K::Fixed_Bytes:
        // Shown by count and the first byte only, so eight bytes of 8 read "8 x 8".
        return std::to_string(field.length) + " x " + std::to_string(bytes[field.offset]);
    case K::Flags:
        // Only bit 0 is named; Read_Par_Block has already rejected any other bit.
        return (Get_Le(bytes, field.offset, 2) & 1u) ? "DHCP" : "none";
    case K::Text:
    case K::Version:
        return Text_Of(bytes, field.offset, field.length);
    default:
        // Number and Fixed fields, read little-endian at the field's own width of 2 or 4 bytes.
        return std::to_string(Get_Le(bytes, field.offset, field.length));
    }
}

void Read_Par_Block(const Image_Bytes& bank1, Par_Block& block)
{
    // The failure points at the end of a short file, or at the first byte past the block in a long
    // one.
    if (bank1.Size() != Par_Block_Size)
        bank1.Fail(std::min(bank1.Size(), Par_Block_Size), "Par_Block",
                   "the file is " + std::to_string(bank1.Size()) + " bytes long; the parameter block is exactly "
                       + std::to_string(Par_Block_Size));
    std::string_view all = bank1.Raw(0, Par_Block_Size, "Par_Block");
    for (std::size_t i = 0; i < Par_Block_Size; ++i)
        block.Bytes[i] = static_cast<std::uint8_t>(all[i]);
    // The checks run in this order, checksum, reserved bytes, then each field in table order, and
    // the first that fails is the one thrown.
    Check_Checksum(bank1, block);
    Check_Reserved(bank1);
    for (const Par_Field& field : Par_Block_Fields())
        Check_Field(bank1, field);
}

std::uint32_t Par_Rule_Count(const Par_Block& block)
{
    // Read straight from the copied bytes, so Read_Par_Block must have filled the block first.
    return Get_Le(Bytes_Of(block), Par_Offset::Rule_Count, 4);
}

std::uint32_t Par_NTP_Name_Address(const Par_Block& block)
{
    return Get_Le(Bytes_Of(block), Par_Offset::NTP_Name_Add, 4);
}
