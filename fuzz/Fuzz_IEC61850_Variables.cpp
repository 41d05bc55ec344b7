// An IEC61850_Variables.xml of any bytes, loaded into the dialog's grid and
// checked as on OK, with both decimal separators.
#include "Fuzz_Files.h"
#include "localisation/Lang_Text.h"
#include "tables/IEC61850_Variables_Table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Text_Table texts = [] {
        Text_Table table;
        Load_Default_Texts(table);
        return table;
    }();
    Grid_Data grid = Make_IEC61850_Variables_Grid();
    grid.Init_Rows();
    Table_File_State file_state;
    Load_IEC61850_Variables_File(fuzz::Put_File("IEC61850_Variables.xml", fuzz::As_Text(data, size)), grid,
                                 file_state);
    if (!file_state.Unreadable) {
        IEC61850_Variables_Fault(grid, texts, ',');
        IEC61850_Variables_Fault(grid, texts, '.');
    }
    return 0;
}
