// A CSV file of any bytes imported into one of the three tables (the first
// byte picks the table). What imports must export and import again to the
// same file: the exchange's round trip holds for every file it accepts.
#include "Fuzz_Files.h"
#include "exchange/Table_Exchange.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Exchange_Table tables[] = {Exchange_Table::Variables, Exchange_Table::Modbus, Exchange_Table::Certificates};
    const Exchange_Table table = tables[data[0] % 3];
    Exchange_Grids grids(table);
    if (grids.Import(fuzz::As_Text(data + 1, size - 1)))
        return 0;
    const std::string exported = grids.Export();
    Exchange_Grids again(table);
    if (again.Import(exported) || again.Export() != exported)
        __builtin_trap();
    return 0;
}
