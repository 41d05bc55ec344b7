// Compiling the largest configuration the dialogs allow (512 read and 512
// write rules, 50 variables, 10 known certificates of 2 KB, TLS on with a
// 2 KB key and certificates, every text at its limit) against its floor:
// parsing the same four files with pugixml alone. The combined benchmark
// times both in the same iterations and reports compile time / parse time
// as "ratio" (target: at most 2.5), and beside it "walk_ratio", the least
// any reader of the parsed documents reaches (see Walk).
#include <benchmark/benchmark.h>

#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "compiler/Bank_Images.h"
#include "platform/Xml_Doc.h"
#include "support/Temp_Folder.h"
#include "Rule_File_Text.h"

namespace {

std::string Pem_Block(std::size_t bytes, char fill)
{
    std::string text = "-----BEGIN CERTIFICATE-----\n";
    while (text.size() + 26 < bytes)
        text += std::string(63, fill) + "\n";
    text += "-----END CERTIFICATE-----";
    text.resize(bytes, fill);
    return text;
}

std::string Element(const std::string& key, const std::string& value)
{
    return "<" + key + ">" + value + "</" + key + ">";
}

std::string ParGen_Xml()
{
    std::string xml = "<Par_Gen>";
    const char* octets[][2] = {{"IEC61850_Server_IP", "10"}, {"IEC61850_Server_SM", "255"},
                               {"IEC61850_Server_GAT", "1"}, {"Eth_Conn_Primary_DNS", "8"},
                               {"Eth_Conn_Secondary_DNS", "4"}, {"Modbus_TCP_Master_IP", "5"},
                               {"Modbus_TCP_Master_SM", "255"}, {"Modbus_TCP_Master_GAT", "1"}};
    for (const auto& octet : octets)
        for (int i = 1; i <= 4; ++i)
            xml += Element(octet[0] + std::to_string(i), octet[1]);
    xml += Element("IEC61850_Server_EN_GAT", "1") + Element("IEC61850_Server_Port", "102")
           + Element("IEC61850_Server_Password", std::string(64, 'p'))
           + Element("IEC61850_Server_Name_Of_Server", std::string(15, 'S'))
           + Element("Eth_Conn_Device_Name", std::string(31, 'D')) + Element("Eth_Conn_DHCP_Cable", "0")
           + Element("Eth_Conn_DHCP_WiFi", "0") + Element("Eth_Conn_Enable_DNS", "1")
           + Element("TLS_Server_Enable", "1") + Element("TLS_Server_Key", Pem_Block(2048, 'K'))
           + Element("TLS_Server_Key_Password", std::string(64, 'w'))
           + Element("TLS_Server_Server_Certificate", Pem_Block(2048, 'C'))
           + Element("TLS_Server_Root_Certificate", Pem_Block(2048, 'R'))
           + Element("TLS_Server_Enable_Known_Cert", "1") + Element("Modbus_TCP_Master_EN_GAT", "1")
           + Element("Modbus_TCP_Master_TimeOut", "100000") + Element("Modbus_TCP_Master_Cyclic", "10000")
           + Element("NTP_Server_URL", std::string(1024, 'n')) + Element("NTP_Poll_Time", "10000000");
    return xml + "</Par_Gen><!--SW_VERSION = 1.003-->";
}

std::string Rule_Row(int i, bool write)
{
    std::string row = "<row Enable=\"Y\" IP_Address=\"192.168.100." + std::to_string(i % 250)
                      + "\" Port=\"502\" Slave_ID=\"247\" Type=\"Holding Register\" Address=\"65535\""
                        " NPoint=\"123\" PollTime=\"100000000\"";
    row += write ? " OnChange=\"Y\" OnCMD=\"Y\"" : "";
    row += " MaxError=\"100000000\" Position=\"1499\" Bit=\"7\" Swap=\"Y\" SwapWord=\"Y\"";
    row += write ? "" : " Index_Topic=\"-1\"";
    return row + " Mnemonic=\"" + std::string(64, 'm') + "\"/>";
}

std::string Variables_Xml()
{
    std::string xml = "<IEC61850_Variables>";
    for (int i = 0; i < 50; ++i)
        xml += "<row Enable=\"Y\" Name=\"" + std::string(60, 'v') + std::to_string(1000 + i)
               + "\" Type=\"Float\" Length=\"4\" ReadOnly=\"N\" Position=\"1434\" StartBit=\"7\""
                 " Conversion=\"Int to Float\" MultiplicationFactor=\"0,001\" Swap=\"Y\" SwapWord=\"Y\" Mnemonic=\""
               + std::string(64, 'd') + "\"/>";
    return xml + "</IEC61850_Variables><!--SW_VERSION = 1.003-->";
}

std::string Certificates_Xml()
{
    std::string xml = "<TLS_Server_Known_Cert>";
    for (int i = 0; i < 10; ++i)
        xml += "<row Enable=\"Y\" Certificate=\"" + Pem_Block(2048, static_cast<char>('a' + i)) + "\" Mnemonic=\""
               + std::string(64, 'c') + "\"/>";
    return xml + "</TLS_Server_Known_Cert><!--SW_VERSION = 1.003-->";
}

struct Largest_Configuration {
    Temp_Folder folder;
    Configuration_Files files = Configuration_Files_In(folder.Path());
    Largest_Configuration()
    {
        folder.Write("ParGen.xml", ParGen_Xml());
        folder.Write("ModbusTCPM_SetAccess.xml", Rule_File_Text(Rule_Row));
        folder.Write("IEC61850_Variables.xml", Variables_Xml());
        folder.Write("TLS_Known_Cert.xml", Certificates_Xml());
    }
};

const Largest_Configuration& Configuration()
{
    static const Largest_Configuration configuration;
    return configuration;
}

void Compile_Once(const Configuration_Files& files)
{
    Bank_Images images;
    Bank_Result result = Build_Bank_Images(files, images);
    if (!result.ok)
        throw std::runtime_error(result.message);
    benchmark::DoNotOptimize(images.Bank2.data());
}

// The floor: the same four files loaded into pugixml documents, nothing read.
void Parse_Once(const Configuration_Files& files)
{
    for (const auto* file : {&files.ParGen, &files.IEC61850_Variables, &files.ModbusTCPM_SetAccess,
                             &files.TLS_Known_Cert}) {
        pugi::xml_document doc;
        pugi::xml_parse_result parsed = doc.load_file(file->c_str(), Xml_Parse_Options(), pugi::encoding_auto);
        benchmark::DoNotOptimize(parsed.status);
    }
}

// What any reader of the parsed documents pays before doing anything with
// them: every node and every attribute visited once, its name and value
// asked for. Reported beside the ratio as "walk_ratio" ((parse + walk) /
// parse): the part of the compile time that no work of the compiler's own
// can remove while the documents are read through pugixml's interface.
std::size_t Walk(pugi::xml_node node)
{
    std::size_t seen = 0;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        seen += static_cast<unsigned char>(*child.value());
        for (pugi::xml_attribute attribute = child.first_attribute(); attribute;
             attribute = attribute.next_attribute())
            seen += static_cast<unsigned char>(*attribute.name()) + static_cast<unsigned char>(*attribute.value());
        seen += Walk(child);
    }
    return seen;
}

std::vector<pugi::xml_document> Parsed_Documents(const Configuration_Files& files)
{
    std::vector<pugi::xml_document> docs(4);
    const std::filesystem::path* paths[] = {&files.ParGen, &files.IEC61850_Variables,
                                            &files.ModbusTCPM_SetAccess, &files.TLS_Known_Cert};
    for (std::size_t i = 0; i < docs.size(); ++i)
        docs[i].load_file(paths[i]->c_str(), Xml_Parse_Options(), pugi::encoding_auto);
    return docs;
}

void BM_Compile_Largest(benchmark::State& state)
{
    const auto& files = Configuration().files;
    for (auto _ : state)
        Compile_Once(files);
}
BENCHMARK(BM_Compile_Largest)->Unit(benchmark::kMicrosecond);

void BM_Parse_Floor(benchmark::State& state)
{
    const auto& files = Configuration().files;
    for (auto _ : state)
        Parse_Once(files);
}
BENCHMARK(BM_Parse_Floor)->Unit(benchmark::kMicrosecond);

// The thread's processor time, so that other work on a shared machine does
// not enter the ratio.
double Thread_Seconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Both in every iteration, so that the ratio shares the machine's moment.
void BM_Compile_Over_Parse(benchmark::State& state)
{
    const auto& files = Configuration().files;
    double compile = 0.0, parse = 0.0, walk = 0.0;
    for (auto _ : state) {
        const double start = Thread_Seconds();
        Parse_Once(files);
        const double middle = Thread_Seconds();
        Compile_Once(files);
        const double end = Thread_Seconds();
        std::vector<pugi::xml_document> docs = Parsed_Documents(files);
        const double parsed = Thread_Seconds();
        std::size_t seen = 0;
        for (const pugi::xml_document& doc : docs)
            seen += Walk(doc);
        benchmark::DoNotOptimize(seen);
        walk += Thread_Seconds() - parsed;
        parse += middle - start;
        compile += end - middle;
    }
    const double ratio = compile / parse;
    state.counters["ratio"] = ratio;
    state.counters["target"] = 2.5;
    state.counters["walk_ratio"] = (parse + walk) / parse;
    // The times themselves, per iteration: a ratio that moves with the floor
    // (the parser's speed shifts with where the linker places it) is told
    // apart from one that moves with the compiler's own work.
    const double per_iteration = 1e6 / static_cast<double>(state.iterations());
    state.counters["parse_us"] = parse * per_iteration;
    state.counters["compile_us"] = compile * per_iteration;
}
BENCHMARK(BM_Compile_Over_Parse)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
