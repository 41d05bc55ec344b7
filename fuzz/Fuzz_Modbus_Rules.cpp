// A ModbusTCPM_SetAccess.xml of any bytes, loaded into both pages of the
// dialog and checked as on OK.
#include "Fuzz_Files.h"
#include "localisation/Lang_Text.h"
#include "tables/ModbusTCPM_SetAccess_File.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Text_Table texts = [] {
        Text_Table table;
        Load_Default_Texts(table);
        return table;
    }();
    Modbus_Access_Table table;
    table.Init_Rows();
    Table_File_State file_state;
    Modbus_Load loaded = Load_ModbusTCPM_SetAccess(
        table, fuzz::Put_File("ModbusTCPM_SetAccess.xml", fuzz::As_Text(data, size)), file_state);
    if (!loaded.Found || loaded.Readable)
        table.Check_Data(texts);
    return 0;
}
