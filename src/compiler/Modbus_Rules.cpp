// Read_Modbus_Rules and the rule record: the taken rows of the sections
// Modbus_Read and Modbus_Write of ModbusTCPM_SetAccess.xml become records of
// the rule table, read rules first. The addressing attributes are required:
// one that is absent or not a whole number ends the compilation with the
// file, row and attribute named.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "compiler/Bank_Serialise.h"
#include "compiler/Compiler_Readers.h"
#include "compiler/Le_Bytes.h"
#include "compiler/Par_Block.h"
#include "compiler/Reader_Support.h"
#include "platform/Whole_Number.h"
#include "platform/Xml_Doc.h"

namespace {

enum class Rule_Kind { Read, Write };

// The sections holding the read rules and the write rules.
constexpr const char* Section_Names[] = {"Modbus_Read", "Modbus_Write"};

// The attributes of a rule row, both kinds together.
namespace Rule_Field {
enum : std::size_t {
    Enable, IP_Address, Port, Slave_ID, Type, Address, NPoint, PollTime, OnChange, OnCMD, MaxError, Position, Bit,
    Swap, SwapWord, Index_Topic, Mnemonic, Count
};
} // namespace Rule_Field

constexpr std::array<std::string_view, Rule_Field::Count> Rule_Names = {
    "Enable", "IP_Address", "Port", "Slave_ID", "Type", "Address", "NPoint", "PollTime", "OnChange",
    "OnCMD", "MaxError", "Position", "Bit", "Swap", "SwapWord", "Index_Topic", "Mnemonic"};

// The order in which the dialog writes the attributes of each kind.
constexpr std::array<std::size_t, 15> Read_Rule_Order = {
    Rule_Field::Enable,   Rule_Field::IP_Address, Rule_Field::Port,     Rule_Field::Slave_ID, Rule_Field::Type,
    Rule_Field::Address,  Rule_Field::NPoint,     Rule_Field::PollTime, Rule_Field::MaxError, Rule_Field::Position,
    Rule_Field::Bit,      Rule_Field::Swap,       Rule_Field::SwapWord, Rule_Field::Index_Topic,
    Rule_Field::Mnemonic};
constexpr std::array<std::size_t, 16> Write_Rule_Order = {
    Rule_Field::Enable,   Rule_Field::IP_Address, Rule_Field::Port,     Rule_Field::Slave_ID, Rule_Field::Type,
    Rule_Field::Address,  Rule_Field::NPoint,     Rule_Field::PollTime, Rule_Field::OnChange, Rule_Field::OnCMD,
    Rule_Field::MaxError, Rule_Field::Position,   Rule_Field::Bit,      Rule_Field::Swap,     Rule_Field::SwapWord,
    Rule_Field::Mnemonic};

// The type is compared in upper case but not trimmed.
std::uint8_t Function_Code(Rule_Kind kind, std::string_view type, std::int32_t npoint)
{
    if (kind == Rule_Kind::Read) {
        if (Upper_Equals(type, "COIL STATUS")) return 1;
        if (Upper_Equals(type, "INPUT STATUS")) return 2;
        if (Upper_Equals(type, "HOLDING REGISTER")) return 3;
        if (Upper_Equals(type, "INPUT REGISTER")) return 4;
        return 0;
    }
    if (Upper_Equals(type, "COIL STATUS")) return npoint == 1 ? 5 : 15;
    if (Upper_Equals(type, "HOLDING REGISTER")) return npoint == 1 ? 6 : 16;
    return 0;
}

// Bit codes carry eight points per byte, register codes two bytes a point;
// worked out wide so that no NPoint overflows, then kept to 8 bits.
std::uint8_t Byte_Count(std::uint8_t code, std::int32_t npoint)
{
    const std::int64_t points = npoint;
    const bool bits = code == 1 || code == 2 || code == 5 || code == 15;
    const std::int64_t count = bits ? (points + 7) / 8 : points * 2;
    return static_cast<std::uint8_t>(static_cast<std::uint64_t>(count) & 0xFFu);
}

[[noreturn]] void Refuse_Address(const char* text, const char* problem, const Item_Place& place)
{
    throw Compile_Error(Item_Error_Text(place, Rule_Names[Rule_Field::IP_Address], Quoted(text) + problem));
}

// A part as the dialog writes it: one to nine digits, closed by `stop`.
// False for anything else (blanks, a sign, a longer number, another
// closing character), which Any_Address_Part reads by the general rule; for
// the parts it takes, both give the same value.
bool Plain_Address_Part(const char* part, char stop, std::uint32_t& value, const char*& end)
{
    std::uint32_t number = 0;
    const char* p = part;
    for (unsigned digit; p - part < 9 && (digit = static_cast<unsigned char>(*p) - 0x30u) <= 9; ++p)
        number = number * 10 + digit;
    if (p == part || *p != stop)
        return false;
    value = number;
    end = p;
    return true;
}

// A part by the general rule: it ends at the next '.' (the last part only
// at the end of the text) and is a whole number once trimmed.
std::uint32_t Any_Address_Part(const char* part, bool last, const char* text, const Item_Place& place,
                               const char*& end)
{
    end = part;
    while (*end != '\0' && (last || *end != '.'))
        ++end;
    if (!last && *end == '\0')
        Refuse_Address(text, " has fewer than four parts", place);
    std::int32_t value = 0;
    if (!Read_Whole_Number(Trim(std::string_view(part, static_cast<std::size_t>(end - part))), value))
        Refuse_Address(text, " is not an address of four whole numbers", place);
    return static_cast<std::uint32_t>(value);
}

// First dotted byte in the top 8 bits. The parts are split at the first
// three '.' and each is trimmed; the fourth part is all that follows the
// third '.', so "1.2.3.4.5" fails on "4.5". One pass over the attribute's
// own text, which is not measured first: the rule table holds a thousand.
std::uint32_t Server_Address(const Item_Attributes& item, const Item_Place& place)
{
    const char* const text = Required_Value(item, Rule_Field::IP_Address, place);
    const char* part = text;
    std::uint32_t address = 0;
    for (int index = 0; index < 4; ++index) {
        const bool last = index == 3;
        const char* end = nullptr;
        std::uint32_t byte = 0;
        if (!Plain_Address_Part(part, last ? '\0' : '.', byte, end))
            byte = Any_Address_Part(part, last, text, place, end);
        address = (address << 8) | (byte & 0xFFu);
        part = end + 1;   // past the '.'; not read again after the last part
    }
    return address;
}

void Read_Kind_Fields(Modbus_Rule& rule, Rule_Kind kind, const Item_Attributes& item, const Item_Place& place)
{
    std::int32_t npoint = 0;
    std::string_view type;
    if (kind == Rule_Kind::Read) {
        type = Required_Text(item, Rule_Field::Type, place);
        npoint = Required_Number(item, Rule_Field::NPoint, place);
    } else {
        npoint = Required_Number(item, Rule_Field::NPoint, place);
        type = Required_Text(item, Rule_Field::Type, place);
    }
    rule.Function_Code = Function_Code(kind, type, npoint);
    rule.NPoint = static_cast<std::uint16_t>(npoint);
    rule.Byte_Count = Byte_Count(rule.Function_Code, npoint);
}

void Read_Read_Rule_Tail(Modbus_Rule& rule, const Item_Attributes& item, const Item_Place& place)
{
    rule.PollTime = static_cast<std::uint32_t>(Required_Number(item, Rule_Field::PollTime, place));
    rule.MaxError = static_cast<std::uint32_t>(Required_Number(item, Rule_Field::MaxError, place));
    rule.Position = static_cast<std::uint16_t>(Number_Attribute_Or(item, Rule_Field::Position, 0));
    rule.Bit = static_cast<std::uint16_t>(Number_Attribute_Or(item, Rule_Field::Bit, 0));
    if (Is_Exactly_Y(item, Rule_Field::Swap)) rule.Flags |= Rule_Flag_Swap;
    if (Upper_Is_Y(item, Rule_Field::SwapWord)) rule.Flags |= Rule_Flag_SwapWord;
}

void Read_Write_Rule_Tail(Modbus_Rule& rule, const Item_Attributes& item, const Item_Place& place)
{
    rule.PollTime = static_cast<std::uint32_t>(Number_Attribute_Or(item, Rule_Field::PollTime, 0));
    rule.MaxError = static_cast<std::uint32_t>(Number_Attribute_Or(item, Rule_Field::MaxError, 0));
    if (Upper_Is_Y(item, Rule_Field::OnChange)) rule.Flags |= Rule_Flag_OnChange;
    if (Upper_Is_Y(item, Rule_Field::OnCMD)) rule.Flags |= Rule_Flag_OnCMD;
    rule.Position = static_cast<std::uint16_t>(Required_Number(item, Rule_Field::Position, place));
    rule.Bit = static_cast<std::uint16_t>(Number_Attribute_Or(item, Rule_Field::Bit, 0));
    if (Upper_Is_Y(item, Rule_Field::Swap)) rule.Flags |= Rule_Flag_Swap;
    if (Upper_Is_Y(item, Rule_Field::SwapWord)) rule.Flags |= Rule_Flag_SwapWord;
}

Modbus_Rule Read_Rule(Rule_Kind kind, const Item_Attributes& item, const Item_Place& place)
{
    Modbus_Rule rule;
    rule.Server_Address = Server_Address(item, place);
    rule.Port = static_cast<std::uint16_t>(Number_Attribute_Or(item, Rule_Field::Port, 502));
    rule.Slave_ID = static_cast<std::uint8_t>(Required_Number(item, Rule_Field::Slave_ID, place));
    Read_Kind_Fields(rule, kind, item, place);
    rule.Address = static_cast<std::uint16_t>(Required_Number(item, Rule_Field::Address, place));
    if (kind == Rule_Kind::Read)
        Read_Read_Rule_Tail(rule, item, place);
    else
        Read_Write_Rule_Tail(rule, item, place);
    return rule;
}

// An absent Enable counts as taken; a present one must read "Y" once trimmed
// and in upper case.
bool Rule_Taken(const Item_Attributes& item)
{
    return !item.Value(Rule_Field::Enable) || Trim_Upper_Is_Y(item, Rule_Field::Enable);
}

// A file without the section contributes no rules from it. Every row is
// sorted, taken or not (see Read_Rows_Of).
void Read_Section(pugi::xml_node root, const char* name, Rule_Kind kind, const std::filesystem::path& file,
                  std::vector<Modbus_Rule>& rules)
{
    pugi::xml_node section = root.child(name);
    Item_Place place{file, name, 0};
    for (pugi::xml_node node : section.children()) {
        if (!Is_Item(node))
            continue;
        ++place.row;
        const Item_Attributes item(node, Rule_Names,
                                   kind == Rule_Kind::Read ? std::span<const std::size_t>(Read_Rule_Order)
                                                           : std::span<const std::size_t>(Write_Rule_Order));
        if (Rule_Taken(item))
            rules.push_back(Read_Rule(kind, item, place));
    }
}

void Read_Section_Origins(pugi::xml_node root, const char* name, Rule_Kind kind,
                          std::vector<Modbus_Rule_Origin>& origins)
{
    int row = 0;
    for (pugi::xml_node node : root.child(name).children()) {
        if (!Is_Item(node))
            continue;
        ++row;
        const Item_Attributes item(node, Rule_Names,
                                   kind == Rule_Kind::Read ? std::span<const std::size_t>(Read_Rule_Order)
                                                           : std::span<const std::size_t>(Write_Rule_Order));
        if (Rule_Taken(item))
            origins.push_back({kind == Rule_Kind::Write, row, std::string(item.Text(Rule_Field::Mnemonic).value_or(""))});
    }
}

} // namespace

bool Rule_Row_Taken(pugi::xml_node node)
{
    return Is_Item(node) && Rule_Taken(Item_Attributes(node, Rule_Names, Read_Rule_Order));
}

std::vector<Modbus_Rule_Origin> Read_Modbus_Rule_Origins(const std::filesystem::path& file)
{
    std::vector<Modbus_Rule_Origin> origins;
    pugi::xml_document doc;
    pugi::xml_node root = Load_Root(doc, file);
    Read_Section_Origins(root, Section_Names[0], Rule_Kind::Read, origins);
    Read_Section_Origins(root, Section_Names[1], Rule_Kind::Write, origins);
    return origins;
}

void Read_Modbus_Rules(const std::filesystem::path& file, Compiler_Records& records)
{
    records.Rule_Table.clear();
    records.Rule_Table.reserve(Rule_Table_Capacity);
    Read_Rows_Of(file, Rows_Checked_By_Reader{Section_Names}, [&](pugi::xml_node root) {   // null: no file
        Read_Section(root, Section_Names[0], Rule_Kind::Read, file, records.Rule_Table);
        Read_Section(root, Section_Names[1], Rule_Kind::Write, file, records.Rule_Table);
    });
    if (records.Rule_Table.size() > Rule_Table_Capacity)
        throw Compile_Error(File_Error_Text(file, std::to_string(records.Rule_Table.size())
                                                      + " Modbus rules are enabled, but the device holds at most "
                                                      + std::to_string(Rule_Table_Capacity)));
    Put_U32(records.Block.Bytes, Par_Offset::Rule_Count, static_cast<std::uint32_t>(records.Rule_Table.size()));
}

// The record's room is checked once; the stores into it then have a fixed
// size to check against, which the compiler settles before running.
void Put_Modbus_Rule(std::span<std::uint8_t> bytes, std::size_t offset, const Modbus_Rule& rule)
{
    Check_Room(bytes.size(), offset, Modbus_Rule_Size);
    const std::span<std::uint8_t, Modbus_Rule_Size> record(bytes.data() + offset, Modbus_Rule_Size);
    Put_U16(record, 0, rule.Position);
    Put_U16(record, 2, rule.Bit);
    Put_U32(record, 4, rule.PollTime);
    Put_U8(record, 8, rule.Slave_ID);
    Put_U8(record, 9, rule.Function_Code);
    Put_U16(record, 10, rule.Address);
    Put_U16(record, 12, rule.NPoint);
    Put_U16(record, 14, rule.Port);
    Put_U32(record, 16, rule.Server_Address);
    Put_U16(record, 20, 0);
    Put_U16(record, 22, 0);
    Put_U32(record, 24, rule.MaxError);
    Put_U16(record, 28, 0);
    Put_U8(record, 30, rule.Byte_Count);
    Put_U8(record, 31, rule.Flags);
}

void Put_Rule_Table(std::span<std::uint8_t> bytes, std::size_t offset, const std::vector<Modbus_Rule>& rules)
{
    const Modbus_Rule unused{};
    for (std::size_t i = 0; i < Rule_Table_Capacity; ++i)
        Put_Modbus_Rule(bytes, offset + i * Modbus_Rule_Size, i < rules.size() ? rules[i] : unused);
}
