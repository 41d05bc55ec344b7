// A ParGen.xml of any bytes, read and checked as the Set Communication dialog
// and `cs48210 check` do.
#include "Fuzz_Files.h"
#include "parameters/ParGen_Checks.h"
#include "parameters/ParGen_File.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ParGen_Read_Result read = Read_ParGen_File(fuzz::Put_File("ParGen.xml", fuzz::As_Text(data, size)));
    if (!read.Unreadable())
        Check_Data(read.values);
    return 0;
}
