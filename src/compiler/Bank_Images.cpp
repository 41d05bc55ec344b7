// Build_Bank_Images in its fixed order (initial state, readers, addresses,
// bank 2, checksum and bank 1) and Write_Bank_Files.
#include "compiler/Bank_Images.h"

#include <stdexcept>

#include "compiler/Bank_Serialise.h"
#include "compiler/Compile_Error.h"
#include "compiler/Compiler_Readers.h"
#include "compiler/Le_Bytes.h"
#include "compiler/Par_Block.h"

namespace {

void Read_Configuration(const Configuration_Files& files, Compiler_Records& records)
{
    // The block is initialised before Read_ParGen, which writes its fields into it. Doing it the
    // other way round would overwrite what was read, and a reused records object would keep the
    // previous compilation's bytes.
    Init_Par_Block(records.Block);
    records.Server = TIEC61850{};
    records.Rule_Table.clear();
    records.NTP_Name.clear();
    Read_ParGen(files.ParGen, records);
    Read_IEC61850_Variables(files.IEC61850_Variables, records.Server);
    Read_Known_Certificates(files.TLS_Known_Cert, records.Server);
    Read_Modbus_Rules(files.ModbusTCPM_SetAccess, records);
}

std::vector<std::uint8_t> Make_Bank2(Compiler_Records& records)
{
    // Bank 2 starts as 33792 zero bytes (the IEC 61850 section offset). NTP name bytes past the
    // text and rule records after the rules taken therefore stay zero.
    std::vector<std::uint8_t> bank2(IEC61850_Section_Offset, 0);
    Put_Text_Field(bank2, NTP_Name_Offset, NTP_Name_Length, NTP_Name_Length, records.NTP_Name);
    Put_Rule_Table(bank2, Rule_Table_Offset, records.Rule_Table);
    // The section's device address goes into bank 1 here. Bank 1's checksum is only computed later
    // in Compile, after every address field has been written.
    Put_U32(records.Block.Bytes, Par_Offset::Section_Add, IEC61850_Section_Address);
    std::size_t end = Put_IEC61850_Section(records.Server, IEC61850_Section_Address, bank2, IEC61850_Section_Offset);
    // Put_IEC61850_Section returns the offset after the section's last byte. Resizing to it makes
    // bank2.bin's length exactly the serialised content.
    bank2.resize(end);
    return bank2;
}

Bank_Images Compile(const Configuration_Files& files, Compiler_Records& records)
{
    Read_Configuration(files, records);
    // An empty NTP name stores address 0; any other name stores 0x80000, the start of bank 2.
    Put_U32(records.Block.Bytes, Par_Offset::NTP_Name_Add, records.NTP_Name.empty() ? 0 : NTP_Name_Address);
    Put_U32(records.Block.Bytes, Par_Offset::Rule_Table_Add, Rule_Table_Address);
    Bank_Images images;
    images.Bank2 = Make_Bank2(records);
    // The checksum must follow the address writes above and inside Make_Bank2. Computing it
    // earlier would leave it not matching the block.
    Set_Checksum(records.Block);
    images.Bank1.assign(records.Block.Bytes.begin(), records.Block.Bytes.end());
    return images;
}

} // namespace

Bank_Result Build_Bank_Images(const Configuration_Files& files, Bank_Images& images)
{
    Compiler_Records records;
    return Build_Bank_Images(files, images, records);
}

Bank_Result Build_Bank_Images(const Configuration_Files& files, Bank_Images& images, Compiler_Records& records)
{
    // The images are cleared before the try, so any exception leaves them empty. Write_Bank_Files
    // then refuses them by their sizes.
    images = Bank_Images{};   // stays empty unless the whole compilation succeeds
    try {
        images = Compile(files, records);
        return {};
    } catch (const Compile_Error& error) {
        return Bank_Result{false, error.what()};
    } catch (const std::bad_alloc&) {
        return Bank_Result{false, "The configuration is too large to compile: not enough memory"};
    } catch (const std::exception& error) {   // a fault of the compiler itself: reported, never written
        return Bank_Result{false, std::string("The configuration images could not be built: ") + error.what()};
    }
}

std::filesystem::path Bank_Folder(const std::filesystem::path& conf_dir)
{
    return conf_dir / "bin";
}

Bank_Result Write_Bank_Files(const Bank_Images& images, const std::filesystem::path& folder,
                             const Exchange_Hook& hook)
{
    // A built bank 1 is exactly 2048 bytes and a built bank 2 at least 33792. The empty images of
    // a failed build fail both checks.
    if (images.Bank1.size() != Par_Block_Size || images.Bank2.size() < IEC61850_Section_Offset)
        return Bank_Result{false, "The configuration images were not built; nothing was written"};
    const std::vector<Named_Bytes> files = {
        {Bank1_File_Name, std::string(images.Bank1.begin(), images.Bank1.end())},
        {Bank2_File_Name, std::string(images.Bank2.begin(), images.Bank2.end())},
    };
    // Both files go through one Write_Files_Together call, so a failure reports the pair together
    // with the reason it gives.
    if (Write_Result written = Write_Files_Together(folder, files, hook); !written)
        return Bank_Result{false, "Cannot write " + (folder / Bank1_File_Name).string() + " and "
                                      + (folder / Bank2_File_Name).string() + ": " + written.reason};
    return {};
}
