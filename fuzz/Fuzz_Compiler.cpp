// A whole configuration compiled into its two images: one input cut into
// ParGen.xml, IEC61850_Variables.xml, ModbusTCPM_SetAccess.xml and
// TLS_Known_Cert.xml (in that order; an empty part leaves that file absent).
#include "Fuzz_Files.h"
#include "compiler/Bank_Images.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* names[] = {"ParGen.xml", "IEC61850_Variables.xml", "ModbusTCPM_SetAccess.xml", "TLS_Known_Cert.xml"};
    std::vector<std::string_view> parts = fuzz::Split_Files(fuzz::As_Text(data, size), 4);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::error_code ignored;
        std::filesystem::remove(fuzz::Work_Folder() / names[i], ignored);
        if (!parts[i].empty())
            fuzz::Put_File(names[i], parts[i]);
    }
    Bank_Images images;
    Build_Bank_Images(Configuration_Files_In(fuzz::Work_Folder()), images);
    return 0;
}
