// A language file of any bytes: its encoding detected and decoded, every
// line applied to a full text table.
#include "Fuzz_Files.h"
#include "localisation/Lang_Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Text_Table defaults = [] {
        Text_Table table;
        Load_Default_Texts(table);
        return table;
    }();
    Text_Table table = defaults;
    Read_Lang_File(table, fuzz::Put_File("Fuzz.lng", fuzz::As_Text(data, size)));
    return 0;
}
