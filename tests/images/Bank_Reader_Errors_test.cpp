// Images that are short, long or inconsistent: each gives one exact error
// naming the file, the offset and the field, and nothing is read outside the
// bytes given (the sanitizer build runs the same table).
#include <gtest/gtest.h>

#include <functional>

#include "Image_Test_Support.h"
#include "compiler/Par_Block.h"

namespace {

// Two variables, one rule and TLS with one known certificate: every part of
// the layout is present. Section at 33792 (0x88400): header 54, certificate
// table 8, variables 64, zero byte at d = 126 (0x8847E), then the pool: "K"
// at 127, "pw" at 129, "C1" at 132, "V1" at 135, "V2" at 138, end at 141.
Bank_Images Base_Images()
{
    Config_Fixture config;
    config.ParGen(With(Default_ParGen(), {{"TLS_Server_Enable", "1"}, {"TLS_Server_Enable_Known_Cert", "1"},
                                          {"TLS_Server_Key", "K"}, {"IEC61850_Server_Password", "pw"},
                                          {"NTP_Server_URL", "ntp"}}));
    config.Certificates({R"(Enable="Y" Certificate="C1")"});
    config.Variables({R"(Enable="Y" Name="V1" Type="Int" Length="2")", R"(Enable="Y" Name="V2" Type="Float")"});
    config.Rules({R"(IP_Address="1.2.3.4" Slave_ID="1" Type="Coil Status" Address="0" NPoint="8" PollTime="1" MaxError="0")"},
                 {});
    return config.Build();
}

void Put(Bytes& bytes, std::size_t offset, std::uint32_t value, std::size_t width = 4)
{
    // Writes little endian through Put_Le and takes four bytes unless told otherwise. The one-byte
    // cases pass width 1.
    Put_Le(bytes, offset, value, width);
}

// A change to bank 1 that keeps its checksum right, so that the field's own
// check is what fails.
void Put_Block(Bytes& bank1, std::size_t offset, std::uint32_t value, std::size_t width)
{
    // The field is written first and the checksum is then recomputed over the whole changed block,
    // so only the field's own check can fail. The copy into a Par_Block expects bank1 to be the
    // block's size, which it is, 2048 bytes, for every case that calls this.
    Put(bank1, offset, value, width);
    Par_Block block;
    std::copy(bank1.begin(), bank1.end(), block.Bytes.begin());
    Put(bank1, Par_Offset::Checksum, Par_Block_Checksum(block));
}

struct Broken_Case {
    const char* what;
    // Each case receives its own copies of both banks and may change either or both.
    std::function<void(Bytes& bank1, Bytes& bank2)> change;
    const char* error;
};

TEST(Bank_Reader_Errors, Each_Fault_Gives_Its_Exact_Error)
{
    // S is the offset of the IEC 61850 section in bank2.bin. The NTP case shows that address
    // 0x80000 is bank 2's offset 0, so the section's address 0x88400 is 0x80000 plus S, 0x8400.
    constexpr std::size_t S = 33792;
    // Section fields sit at S plus the figures given above Base_Images. S+50 is Var_Add, whose
    // layout value 0x8843E is 0x88400 plus the 54-byte header and the 8-byte certificate table.
    // S+62+4 is the first variable's Data_Type, and S+126 is the zero byte, where 'z' shows as
    // 122. The version case changes byte 1648, the fifth character of the text at 1644, and the
    // error names the field's start.
    const Broken_Case cases[] = {
        {"bank 1 one byte short", [](Bytes& b1, Bytes&) { b1.pop_back(); },
         "bank1.bin, offset 2047 (Par_Block): the file is 2047 bytes long; the parameter block is exactly 2048"},
        {"bank 1 one byte long", [](Bytes& b1, Bytes&) { b1.push_back(0); },
         "bank1.bin, offset 2048 (Par_Block): the file is 2049 bytes long; the parameter block is exactly 2048"},
        {"bank 1 empty", [](Bytes& b1, Bytes&) { b1.clear(); },
         "bank1.bin, offset 0 (Par_Block): the file is 0 bytes long; the parameter block is exactly 2048"},
        {"bank 1 byte changed", [](Bytes& b1, Bytes&) { b1[33] ^= 0x01; },
         "bank1.bin, offset 2044 (checksum): 0x00001BC2 stored, but the bytes 0 to 2043 add up to 0x00001BC1"},
        {"reserved byte set", [](Bytes& b1, Bytes&) { Put_Block(b1, 100, 7, 1); },
         "bank1.bin, offset 100 (reserved bytes): holds 7 where the layout has 0"},
        {"fixed value changed", [](Bytes& b1, Bytes&) { Put_Block(b1, 12, 19200, 4); },
         "bank1.bin, offset 12 (fixed value at offset 12): 19200 where the compiler always writes 9600"},
        {"rule count past the table", [](Bytes& b1, Bytes&) { Put_Block(b1, 72, 1025, 4); },
         "bank1.bin, offset 72 (number of Modbus rules): 1025 rules, more than the 1024 records of the rule table"},
        {"section address moved", [](Bytes& b1, Bytes&) { Put_Block(b1, 1512, 0x88000, 4); },
         "bank1.bin, offset 1512 (IEC 61850 section address): 0x00088000 where the layout puts 0x00088400"},
        {"unknown image version", [](Bytes& b1, Bytes&) { Put_Block(b1, 1648, '4', 1); },
         "bank1.bin, offset 1644 (image version): neither \"1.003\" nor empty"},
        {"NTP name gone but addressed", [](Bytes&, Bytes& b2) { std::fill(b2.begin(), b2.begin() + 3, 0); },
         "bank1.bin, offset 60 (NTP server name address): 0x00080000, but the NTP server name in bank2.bin is empty"},
        {"bank 2 empty", [](Bytes&, Bytes& b2) { b2.clear(); },
         "bank2.bin, offset 0 (NTP_Name): the file ends at offset 0, 1024 bytes are needed from offset 0"},
        {"bank 2 ends in the rule table", [](Bytes&, Bytes& b2) { b2.resize(5000); },
         "bank2.bin, offset 1024 (Rule_Table): the file ends at offset 5000, 32768 bytes are needed from offset 1024"},
        {"bank 2 ends in the header", [&](Bytes&, Bytes& b2) { b2.resize(S + 53); },
         "bank2.bin, offset 33792 (IEC 61850 section header): the file ends at offset 33845, 54 bytes are needed"
         " from offset 33792"},
        {"bank 2 one byte short", [](Bytes&, Bytes& b2) { b2.pop_back(); },
         "bank2.bin, offset 33931 (variable 2, Name): the text does not end with a zero byte"},
        {"bank 2 one byte long", [](Bytes&, Bytes& b2) { b2.push_back('x'); },
         "bank2.bin, offset 33933 (variable 2, Name): the text does not end with a zero byte"},
        {"unknown function code", [](Bytes&, Bytes& b2) { b2[1024 + 9] = 7; },
         "bank2.bin, offset 1033 (rule record 1, Function_Code): 7 is not a function code the compiler writes"},
        {"record beyond the count", [](Bytes&, Bytes& b2) { b2[1024 + 32 + 5] = 1; },
         "bank2.bin, offset 1061 (rule record 2 (beyond the 1 rules the parameter block announces)): holds 1 where"
         " the layout has 0"},
        {"variable table moved", [&](Bytes&, Bytes& b2) { Put(b2, S + 50, 0x88440); },
         "bank2.bin, offset 33842 (Var_Add): 0x00088440 where the layout puts 0x0008843E"},
        {"variable count past the file", [&](Bytes&, Bytes& b2) { Put(b2, S + 46, 0xFFFFFFFF); },
         "bank2.bin, offset 33838 (Var_Number): 4294967295 entries of 32 bytes do not fit in the file"},
        {"certificate count past the file", [&](Bytes&, Bytes& b2) { Put(b2, S + 34, 0x10000000); },
         "bank2.bin, offset 33826 (Known_Cert_Num): 268435456 entries of 8 bytes do not fit in the file"},
        {"certificates without TLS", [&](Bytes&, Bytes& b2) { Put(b2, S + 2, 0); },
         "bank2.bin, offset 33826 (Known_Cert_Num): 1 certificates, but the table is only written when TLS_Enable"
         " is 1"},
        {"key longer than the file", [&](Bytes&, Bytes& b2) { Put(b2, S + 10, 0xFFFFFFFF); },
         "bank2.bin, offset 33919 (key): the file ends at offset 33933, 4294967296 bytes are needed from offset"
         " 33919"},
        {"key pointing elsewhere", [&](Bytes&, Bytes& b2) { Put(b2, S + 6, 0x88480); },
         "bank2.bin, offset 33798 (key address): 0x00088480 where the layout puts 0x0008847F"},
        {"zero byte overwritten", [&](Bytes&, Bytes& b2) { b2[S + 126] = 'z'; },
         "bank2.bin, offset 33918 (zero byte): holds 122 where the layout has 0"},
        {"data type unknown", [&](Bytes&, Bytes& b2) { Put(b2, S + 62 + 4, 5); },
         "bank2.bin, offset 33858 (variable 1, Data_Type): 5 is not 2, 4 or 6"},
        {"password terminator lost", [&](Bytes&, Bytes& b2) { b2[S + 131] = 'w'; },
         "bank2.bin, offset 33923 (Password): the text does not end with a zero byte"},
        {"empty key password pointing into the pool", [&](Bytes&, Bytes& b2) { Put(b2, S + 14, 0x88481); },
         "bank2.bin, offset 33806 (Key_Password address): points at an empty text"},
    };
    // The unchanged images must read back without error, or every case below would fail for the
    // wrong reason.
    const Bank_Images base = Base_Images();
    ASSERT_TRUE(Read_Back(base).ok) << Read_Back(base).error.Text();
    for (const Broken_Case& broken : cases) {
        Bytes bank1 = base.Bank1;
        Bytes bank2 = base.Bank2;
        // Some traced cases. Clearing bit 0 of byte 33 lowers the sum of bytes 0 to 2043 by one,
        // so 0x1BC2 is stored against 0x1BC1. Bank 2 cut to 5000 bytes ends inside the rule table,
        // which needs 1024 records of 32 bytes, 32768 bytes from offset 1024. A key length of
        // 0xFFFFFFFF plus its zero byte must come to 4294967296 without wrapping. Likewise
        // 0xFFFFFFFF variables of 32 bytes must not wrap to a small size.
        broken.change(bank1, bank2);
        Bank_Read_Result read = Read_Bank_Images(bank1, bank2);
        EXPECT_FALSE(read.ok) << broken.what;
        // The whole text is compared, so any change to the file, offset, field name or wording
        // shows up here.
        EXPECT_EQ(read.error.Text(), broken.error) << broken.what;
    }
}

TEST(Bank_Reader_Errors, A_Folder_Without_Its_Files_Names_The_File)
{
    Temp_Folder folder;
    Bank_Images images;
    // An empty folder holds neither bank file. The error has field "file" and names bank1.bin with
    // its full path.
    Bank_Read_Result read = Read_Bank_Folder(folder.Path(), images);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error.field, "file");
    EXPECT_EQ(read.error.file, (folder.Path() / "bank1.bin").string());
}

} // namespace
