// The reader of both banks: the parameter block, the NTP server name, the
// rule table, then the IEC 61850 section (Section_Reader), and at the end the
// proof that the records serialise back to the same bytes.
#include "images/Bank_Reader.h"

#include "compiler/Bank_Layout.h"
#include "compiler/Bank_Serialise.h"
#include "compiler/Le_Bytes.h"
#include "compiler/Par_Block.h"
#include "images/Par_Block_Fields.h"
#include "images/Section_Reader.h"
#include "platform/Atomic_File.h"

namespace {

// The flag bits the compiler defines; any other bit set in a record's Flags fails it.
constexpr std::uint8_t Known_Rule_Flags = Rule_Flag_OnChange | Rule_Flag_Swap | Rule_Flag_SwapWord | Rule_Flag_OnCMD;

// Only these values pass; every other value fails the record at its Function_Code byte.
bool Known_Function_Code(std::uint32_t code)
{
    return code <= 6 || code == 15 || code == 16;
}

// Records are named from 1: index 0 gives "rule record 1, Position".
std::string Rule_Field(std::size_t index, const char* field)
{
    return "rule record " + std::to_string(index + 1) + ", " + field;
}

// Fields lie at fixed offsets from the record's start, Rule_Table_Offset + index *
// Modbus_Rule_Size, over bytes 0 to 31. Bytes 20-23 and 28-29 must be zero, and the function code
// and flags are checked only after every field has been read.
Modbus_Rule Read_Rule(const Image_Bytes& bank2, std::size_t index)
{
    const std::size_t at = Rule_Table_Offset + index * Modbus_Rule_Size;
    Modbus_Rule rule;
    rule.Position = static_cast<std::uint16_t>(bank2.U16(at + 0, Rule_Field(index, "Position")));
    rule.Bit = static_cast<std::uint16_t>(bank2.U16(at + 2, Rule_Field(index, "Bit")));
    rule.PollTime = bank2.U32(at + 4, Rule_Field(index, "PollTime"));
    rule.Slave_ID = static_cast<std::uint8_t>(bank2.U8(at + 8, Rule_Field(index, "Slave_ID")));
    rule.Function_Code = static_cast<std::uint8_t>(bank2.U8(at + 9, Rule_Field(index, "Function_Code")));
    rule.Address = static_cast<std::uint16_t>(bank2.U16(at + 10, Rule_Field(index, "Address")));
    rule.NPoint = static_cast<std::uint16_t>(bank2.U16(at + 12, Rule_Field(index, "NPoint")));
    rule.Port = static_cast<std::uint16_t>(bank2.U16(at + 14, Rule_Field(index, "Port")));
    rule.Server_Address = bank2.U32(at + 16, Rule_Field(index, "IP_Address"));
    bank2.Expect_Zero(at + 20, 4, Rule_Field(index, "reserved"));
    rule.MaxError = bank2.U32(at + 24, Rule_Field(index, "MaxError"));
    bank2.Expect_Zero(at + 28, 2, Rule_Field(index, "reserved"));
    rule.Byte_Count = static_cast<std::uint8_t>(bank2.U8(at + 30, Rule_Field(index, "Byte_Count")));
    rule.Flags = static_cast<std::uint8_t>(bank2.U8(at + 31, Rule_Field(index, "Flags")));
    if (!Known_Function_Code(rule.Function_Code))
        bank2.Fail(at + 9, Rule_Field(index, "Function_Code"),
                   std::to_string(rule.Function_Code) + " is not a function code the compiler writes");
    if ((rule.Flags & ~Known_Rule_Flags) != 0)
        bank2.Fail(at + 31, Rule_Field(index, "Flags"), "unknown flag bits in " + std::to_string(rule.Flags));
    return rule;
}

void Read_Rule_Table(const Image_Bytes& bank2, std::uint32_t count, std::vector<Modbus_Rule>& rules)
{
    // The table's full capacity must be present before any record is read, whatever count says.
    // Records past count must be entirely zero, so stray data after the announced rules is
    // reported.
    bank2.Need(Rule_Table_Offset, Rule_Table_Capacity * Modbus_Rule_Size, "Rule_Table");
    rules.clear();
    for (std::size_t i = 0; i < count; ++i)
        rules.push_back(Read_Rule(bank2, i));
    for (std::size_t i = count; i < Rule_Table_Capacity; ++i)
        bank2.Expect_Zero(Rule_Table_Offset + i * Modbus_Rule_Size, Modbus_Rule_Size,
                          "rule record " + std::to_string(i + 1) + " (beyond the " + std::to_string(count)
                              + " rules the parameter block announces)");
}

void Read_NTP_Name(const Image_Bytes& bank1, const Image_Bytes& bank2, Compiler_Records& records)
{
    // Trailing NULs are stripped, so a name that fills all NTP_Name_Length bytes keeps every byte.
    std::string_view field = bank2.Raw(NTP_Name_Offset, NTP_Name_Length, "NTP_Name");
    while (!field.empty() && field.back() == '\0')
        field.remove_suffix(1);
    records.NTP_Name = Device_Text(field);
    // The parameter block must point at NTP_Name_Address exactly when a name is present and hold 0
    // when none is; a mismatch is reported in bank1 at that block field.
    const std::uint32_t expected = records.NTP_Name.empty() ? 0 : NTP_Name_Address;
    if (Par_NTP_Name_Address(records.Block) != expected)
        bank1.Fail(Par_Offset::NTP_Name_Add, "NTP server name address",
                   Hex32(Par_NTP_Name_Address(records.Block)) + ", but the NTP server name in bank2.bin is "
                       + (records.NTP_Name.empty() ? "empty" : "not empty"));
}

// The decoded records, serialised as the compiler does, must give the bytes
// read: whatever the checks above missed shows here.
void Check_Round_Trip(const Image_Bytes& bank2, std::span<const std::uint8_t> bytes, const Compiler_Records& records)
{
    // The area before the IEC 61850 section is rebuilt zero-filled, then the name, rules and
    // section are written as the compiler writes them. The server is copied because
    // Put_IEC61850_Section takes it non-const.
    std::vector<std::uint8_t> again(IEC61850_Section_Offset, 0);
    Put_Text_Field(again, NTP_Name_Offset, NTP_Name_Length, NTP_Name_Length, records.NTP_Name);
    Put_Rule_Table(again, Rule_Table_Offset, records.Rule_Table);
    TIEC61850 server = records.Server;
    Put_IEC61850_Section(server, IEC61850_Section_Address, again, IEC61850_Section_Offset);
    // The common prefix is compared first, so a differing byte is reported at its offset before
    // any length difference, which is reported where the shorter image ends.
    const std::size_t common = std::min(again.size(), bytes.size());
    for (std::size_t i = 0; i < common; ++i)
        if (again[i] != bytes[i])
            bank2.Fail(i, "layout", "byte " + std::to_string(bytes[i]) + " where the decoded records give "
                                        + std::to_string(again[i]));
    if (again.size() != bytes.size())
        bank2.Fail(common, "layout", "the decoded records end at offset " + std::to_string(again.size()));
}

// The parameter block is read first because the rule count and NTP name address come from it. The
// size check precedes every bank2 field, so an oversized file is reported by its size.
Compiler_Records Decode(std::span<const std::uint8_t> bank1_bytes, std::span<const std::uint8_t> bank2_bytes)
{
    const Image_Bytes bank1(Bank1_File_Name, bank1_bytes);
    const Image_Bytes bank2(Bank2_File_Name, bank2_bytes);
    Compiler_Records records;
    Read_Par_Block(bank1, records.Block);
    if (bank2.Size() > Bank2_Capacity)
        bank2.Fail(Bank2_Capacity, "bank2.bin", "the file is " + std::to_string(bank2.Size())
                                                    + " bytes long, more than the " + std::to_string(Bank2_Capacity)
                                                    + " bytes the device holds");
    Read_NTP_Name(bank1, bank2, records);
    Read_Rule_Table(bank2, Par_Rule_Count(records.Block), records.Rule_Table);
    Read_IEC61850_Section(bank2, records.Server);
    Check_Round_Trip(bank2, bank2_bytes, records);
    return records;
}

} // namespace

// ok is set only once Decode has returned, and every exception is turned into an error in the
// result; on a failure the records stay empty.
Bank_Read_Result Read_Bank_Images(std::span<const std::uint8_t> bank1, std::span<const std::uint8_t> bank2)
{
    Bank_Read_Result result;
    try {
        result.records = Decode(bank1, bank2);
        result.ok = true;
    } catch (const Image_Read_Failure& failure) {
        result.error = failure.Error();
    } catch (const std::bad_alloc&) {
        result.error = Image_Read_Error{Bank2_File_Name, "records", 0, "not enough memory to decode the images"};
    } catch (const std::exception& failure) {   // a fault of the reader itself: reported, never a crash
        result.error = Image_Read_Error{Bank2_File_Name, "records", 0, failure.what()};
    }
    return result;
}

Bank_Read_Result Read_Bank_Folder(const std::filesystem::path& folder, Bank_Images& images)
{
    // images is cleared first, so after a failed read the caller holds nothing from an earlier
    // folder.
    images = Bank_Images{};
    std::string bytes[2];
    const char* names[2] = {Bank1_File_Name, Bank2_File_Name};
    // A file larger than its bank is refused by its size, before it is read.
    const std::size_t capacities[2] = {Bank1_Capacity, Bank2_Capacity};
    for (int i = 0; i < 2; ++i) {
        Outcome<std::string> read = Read_Whole_File(folder / names[i], capacities[i]);
        if (!read) {
            Bank_Read_Result result;
            result.error = Image_Read_Error{(folder / names[i]).string(), "file", 0,
                                            "cannot be read: " + read.error().message};
            return result;
        }
        bytes[i] = std::move(*read);
    }
    images.Bank1.assign(bytes[0].begin(), bytes[0].end());
    images.Bank2.assign(bytes[1].begin(), bytes[1].end());
    Bank_Read_Result read = Read_Bank_Images(images.Bank1, images.Bank2);
    if (!read)
        read.error.file = (folder / read.error.file).string();
    return read;
}
