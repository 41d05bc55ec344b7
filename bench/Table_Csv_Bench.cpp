// The CSV exchange of the full Modbus table (512 read and 512 write rules,
// every text at its limit: numbers at their widest valid values, Mnemonics of
// 64 characters, some with commas and quotes to be quoted, some with a guard)
// against its floor in the same iterations: importing the CSV bytes into the
// grids and exporting them again, against parsing the same table's XML bytes
// with pugixml, with the parse options every file is read with. "ratio",
// target at most 3. Times are the thread's processor time, so that other work
// on a shared machine does not enter the ratio. Both sides allocate buffers
// of some hundred kilobytes per iteration; left to itself the allocator
// sometimes maps and unmaps them each time (hundreds of page faults per
// iteration, mostly charged to the parse), sometimes reuses its heap, and the
// ratio flipped between 1.4 and 3 from one run to the next. The allocator is
// therefore told to keep such buffers on its heap, as it does in a program
// that has run for a while.
#include <benchmark/benchmark.h>

#include <ctime>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <stdexcept>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "exchange/Table_Exchange.h"
#include "platform/Xml_Doc.h"
#include "support/Temp_Folder.h"
#include "tables/ModbusTCPM_SetAccess_File.h"
#include "tables/ModbusTCPM_SetAccess_Table.h"

namespace {

std::string Mnemonic(int row)
{
    std::string text = row % 3 == 0 ? "Pressure \"P" + std::to_string(row) + "\", inlet" : "-Flow FT" + std::to_string(row);
    text += ' ';
    return text + std::string(64 - text.size(), 'm');
}

void Fill_Rule(Grid_Data& grid, Modbus_Page page, int row)
{
    const Modbus_Page_Columns col = Page_Columns(page);
    grid.Set_Cell(Col_IP_Address, row, "192.168.255." + std::to_string(row % 256));
    grid.Set_Cell(Col_Port, row, "65535");
    grid.Set_Cell(Col_Slave_ID, row, "247");
    grid.Set_Cell(Col_Type, row, "Holding Register");
    grid.Set_Cell(Col_Address, row, "65535");
    grid.Set_Cell(Col_NPoint, row, "125");
    grid.Set_Cell(Col_PollTime, row, "100000000");
    grid.Set_Cell(col.MaxError, row, "100000000");
    grid.Set_Cell(col.Position, row, "1499");
    grid.Set_Cell(col.Bit, row, "7");
    const std::vector<int> flags = page == Modbus_Page::Read
                                       ? std::vector<int>{Read_Col_Swap, Read_Col_SwapWord}
                                       : std::vector<int>{Write_Col_OnChange, Write_Col_OnCMD, Write_Col_Swap,
                                                          Write_Col_SwapWord};
    for (int c : flags)
        grid.Set_Cell(c, row, "Y");
    grid.Set_Cell(col.Mnemonic, row, Mnemonic(row));
}

struct Full_Table {
    Temp_Folder folder;
    std::string xml;
    std::string csv;

    Full_Table()
    {
        Modbus_Access_Table table;
        table.Init_Rows();
        for (Modbus_Page page : {Modbus_Page::Read, Modbus_Page::Write})
            for (int row = 1; row <= Modbus_Rows; ++row)
                Fill_Rule(table.Grid(page), page, row);
        Table_File_State file_state;
        const auto file = folder / "ModbusTCPM_SetAccess.xml";
        if (!Save_ModbusTCPM_SetAccess(table, file, file_state).ok())
            throw std::runtime_error("the benchmark file was not written");
        xml = Temp_Folder::Read(file);
        Exchange_Grids grids(Exchange_Table::Modbus);
        if (grids.Load(file, file_state))
            throw std::runtime_error("the benchmark file does not load");
        csv = grids.Export();
        Exchange_Grids imported(Exchange_Table::Modbus);
        if (imported.Import(csv) || imported.Export() != csv)
            throw std::runtime_error("the CSV does not come back unchanged");
    }
};

const Full_Table& Table()
{
    static const Full_Table table;
    return table;
}

double Thread_Seconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_Csv_Exchange_Over_Parse(benchmark::State& state)
{
    const Full_Table& table = Table();
    Exchange_Grids grids(Exchange_Table::Modbus);
    double exchange = 0.0, parse = 0.0;
    for (auto _ : state) {
        const double start = Thread_Seconds();
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(table.xml.data(), table.xml.size(), Xml_Parse_Options()).status);
        const double middle = Thread_Seconds();
        if (grids.Import(table.csv))
            state.SkipWithError("the import failed");
        benchmark::DoNotOptimize(grids.Export().size());
        const double end = Thread_Seconds();
        parse += middle - start;
        exchange += end - middle;
    }
    state.counters["ratio"] = exchange / parse;
    state.counters["target"] = 3.0;
    state.counters["csv_bytes"] = static_cast<double>(table.csv.size());
    state.counters["xml_bytes"] = static_cast<double>(table.xml.size());
}
BENCHMARK(BM_Csv_Exchange_Over_Parse)->Unit(benchmark::kMicrosecond);

// Each side alone, for profiling.
void BM_Csv_Import(benchmark::State& state)
{
    Exchange_Grids grids(Exchange_Table::Modbus);
    for (auto _ : state)
        benchmark::DoNotOptimize(grids.Import(Table().csv).Kind);
}
BENCHMARK(BM_Csv_Import)->Unit(benchmark::kMicrosecond);

void BM_Csv_Export(benchmark::State& state)
{
    Exchange_Grids grids(Exchange_Table::Modbus);
    grids.Import(Table().csv);
    for (auto _ : state)
        benchmark::DoNotOptimize(grids.Export().size());
}
BENCHMARK(BM_Csv_Export)->Unit(benchmark::kMicrosecond);

void Keep_Large_Buffers_On_The_Heap()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

} // namespace

int main(int argc, char** argv)
{
    Keep_Large_Buffers_On_The_Heap();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
