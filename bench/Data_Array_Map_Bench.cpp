// The data array map of a big configuration (512 read rules, 512 write rules
// and 50 variables over the 1500 bytes, registers and coils, with overlaps,
// unserved and partly served variables and unused rules) against its floor
// in the same iterations: parsing the two files that hold the three tables
// with pugixml alone, with the options every file is read with. "ratio" is
// the map (footprints of the rows the dialogs hold, lanes, findings, byte
// cells) over that parse; target at most 0.5. "ratio_with_reading" adds the
// dialogs' readers filling the grids from the files, for information.
// Times are the thread's processor time, so that other work on a shared
// machine does not enter the ratios.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include <pugixml.hpp>

#include "data_map/Map_Sources.h"
#include "platform/Xml_Doc.h"
#include "state/Active_Configuration.h"
#include "support/Temp_Folder.h"
#include "Rule_File_Text.h"

namespace {

std::string Rule_Row(int i, bool write)
{
    // Registers over the array, every eighth rule coils; the writes pile up
    // over the upper part, so that rules meet each other and the variables.
    const bool coils = i % 8 == 7;
    const int position = write ? 1000 + (i * 3) % 490 : (i * 2) % 1000;
    std::string row = "<row Enable=\"Y\" IP_Address=\"192.168.100." + std::to_string(i % 250)
                      + "\" Port=\"502\" Slave_ID=\"17\" Type=\"" + (coils ? "Coil Status" : "Holding Register")
                      + "\" Address=\"" + std::to_string(i * 4) + "\" NPoint=\"" + (coils ? "12" : "2")
                      + "\" PollTime=\"1000\"";
    row += write ? " OnChange=\"Y\" OnCMD=\"N\"" : "";
    row += " MaxError=\"10\" Position=\"" + std::to_string(position) + "\" Bit=\"" + std::to_string(i % 8)
           + "\" Swap=\"N\" SwapWord=\"N\"";
    row += write ? "" : " Index_Topic=\"-1\"";
    return row + " Mnemonic=\"Rule " + std::to_string(i) + " of the plant's " + (write ? "outputs" : "inputs")
           + "\"/>";
}

std::string Variables_Xml()
{
    std::string xml = "<IEC61850_Variables>";
    for (int i = 0; i < 50; ++i) {
        const bool bit = i % 5 == 4;
        xml += "<row Enable=\"Y\" Name=\"LD0/GGIO1.AnIn" + std::to_string(i) + ".mag.f\" Type=\""
               + (bit ? "Digital (Bit)" : "Float") + "\" Length=\"4\" ReadOnly=\"N\" Position=\""
               + std::to_string(i * 29 + 3) + "\" StartBit=\"" + std::to_string(i % 8)
               + "\" Conversion=\"Int to Float\" MultiplicationFactor=\"0,1\" Swap=\"N\" SwapWord=\"N\""
                 " Mnemonic=\"Measure " + std::to_string(i) + "\"/>";
    }
    return xml + "</IEC61850_Variables><!--SW_VERSION = 1.003-->";
}

struct Big_Configuration {
    Temp_Folder folder;
    Configuration_Files files;
    Big_Configuration()
    {
        folder.Write("ModbusTCPM_SetAccess.xml", Rule_File_Text(Rule_Row));
        folder.Write("IEC61850_Variables.xml", Variables_Xml());
        files = Configuration_Files_In(folder.Path());
    }
};

const Big_Configuration& Configuration()
{
    static const Big_Configuration configuration;
    return configuration;
}

// The floor: both files loaded into pugixml documents, nothing read.
void Parse_Once(const Configuration_Files& files)
{
    for (const auto* file : {&files.IEC61850_Variables, &files.ModbusTCPM_SetAccess}) {
        pugi::xml_document doc;
        pugi::xml_parse_result parsed = doc.load_file(file->c_str(), Xml_Parse_Options(), pugi::encoding_auto);
        benchmark::DoNotOptimize(parsed.status);
    }
}

void Load_Once(const Configuration_Files& files, Map_Sources& sources)
{
    benchmark::DoNotOptimize(Load_Map_Sources(files, sources).size());
}

void Map_Once(const Map_Sources& sources)
{
    Data_Array_Map map = Map_Of(sources);
    benchmark::DoNotOptimize(map.Findings.size());
}

double Thread_Seconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_Map_Big(benchmark::State& state)
{
    Map_Sources sources;
    Load_Once(Configuration().files, sources);
    for (auto _ : state)
        Map_Once(sources);
    state.counters["findings"] = static_cast<double>(Map_Of(sources).Findings.size());
}
BENCHMARK(BM_Map_Big)->Unit(benchmark::kMicrosecond);

void BM_Parse_Floor(benchmark::State& state)
{
    for (auto _ : state)
        Parse_Once(Configuration().files);
}
BENCHMARK(BM_Parse_Floor)->Unit(benchmark::kMicrosecond);

// All three in every iteration, so that the ratios share the machine's moment.
void BM_Map_Over_Parse(benchmark::State& state)
{
    const Configuration_Files& files = Configuration().files;
    Map_Sources sources;
    double parse = 0.0, load = 0.0, map = 0.0;
    for (auto _ : state) {
        const double start = Thread_Seconds();
        Parse_Once(files);
        const double parsed = Thread_Seconds();
        Load_Once(files, sources);
        const double loaded = Thread_Seconds();
        Map_Once(sources);
        const double mapped = Thread_Seconds();
        parse += parsed - start;
        load += loaded - parsed;
        map += mapped - loaded;
    }
    state.counters["ratio"] = map / parse;
    state.counters["target"] = 0.5;
    state.counters["ratio_with_reading"] = (load + map) / parse;
}
BENCHMARK(BM_Map_Over_Parse)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
