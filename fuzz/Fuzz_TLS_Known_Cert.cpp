// A TLS_Known_Cert.xml of any bytes, loaded into the dialog's grid.
#include "Fuzz_Files.h"
#include "tables/TLS_Known_Cert_Table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Grid_Data grid = Make_TLS_Known_Cert_Grid();
    grid.Init_Rows();
    Table_File_State file_state;
    Load_TLS_Known_Cert_File(fuzz::Put_File("TLS_Known_Cert.xml", fuzz::As_Text(data, size)), grid, file_state);
    return 0;
}
