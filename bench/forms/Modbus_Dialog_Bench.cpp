// The Modbus TCP master access dialog with a full file (512 read and 512
// write rules) on the offscreen platform, against its floors in the same
// iterations:
// - showing: what every showing does (the grids reset, the file read and
//   both grids filled, the models told, the shown contents kept for the
//   changed-since-showing question and as the start of the undo history)
//   against parsing the same file with pugixml alone, with the parse options
//   every file is read with; "ratio", target at most 3;
// - saving: Save_File (the document built from both grids, serialised and
//   written atomically) against pugixml building and serialising the same
//   rows, held as plain texts, and writing them with the same atomic writer;
//   "ratio", target at most 3. "ratio_no_write" is the stricter figure
//   against the building and serialising alone, the writing counted only in
//   the dialog; "ratio_save_alone" the strictest, against the saving of a
//   document pugixml already holds (the building that any save of rows
//   through pugixml does is left out of it).
// Times are the thread's processor time, so that other work on a shared
// machine does not enter the ratios; painting is never reached, since no
// events are processed while timing.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "platform/Atomic_File.h"
#include "platform/Xml_Doc.h"
#include "state/Shell_State.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"
#include "tables/ModbusTCPM_SetAccess_File.h"
#include "tables/forms/Modbus_Rules_Dialog.h"

namespace {

// The dialog with its showing and saving steps within the benchmark's reach.
class Timed_Dialog : public Modbus_Rules_Dialog {
public:
    using Modbus_Rules_Dialog::Show_Contents;
    using Modbus_Rules_Dialog::Save_File;
    using Modbus_Rules_Dialog::Modbus_Rules_Dialog;
};

// A rule as a user fills it in, different in every row.
void Fill_Rule(Grid_Data& grid, Modbus_Page page, int row)
{
    const Modbus_Page_Columns col = Page_Columns(page);
    const std::string number = std::to_string(row);
    grid.Set_Cell(Col_IP_Address, row, "192.168." + std::to_string(row / 250) + "." + std::to_string(row % 250 + 1));
    grid.Set_Cell(Col_Port, row, "502");
    grid.Set_Cell(Col_Slave_ID, row, std::to_string(row % 247 + 1));
    grid.Set_Cell(Col_Type, row, row % 2 ? "Holding Register" : "Coil Status");
    grid.Set_Cell(Col_Address, row, std::to_string(row * 120));
    grid.Set_Cell(Col_NPoint, row, "1");
    grid.Set_Cell(Col_PollTime, row, "1000");
    grid.Set_Cell(col.MaxError, row, "10");
    grid.Set_Cell(col.Position, row, std::to_string(row * 2));
    grid.Set_Cell(col.Bit, row, std::to_string(row % 8));
    if (page == Modbus_Page::Read) {
        grid.Set_Cell(Read_Col_Swap, row, "N");
        grid.Set_Cell(Read_Col_SwapWord, row, "Y");
    } else {
        grid.Set_Cell(Write_Col_OnChange, row, "Y");
        grid.Set_Cell(Write_Col_OnCMD, row, "N");
        grid.Set_Cell(Write_Col_Swap, row, "N");
        grid.Set_Cell(Write_Col_SwapWord, row, "N");
    }
    grid.Set_Cell(col.Mnemonic, row, "Rule " + number + " " + std::string(58 - number.size(), 'm'));
}

// The rows of the file as plain texts: per section, per row, its attributes.
using Attribute_Texts = std::vector<std::pair<std::string, std::string>>;
using Section_Rows = std::pair<std::string, std::vector<Attribute_Texts>>;

std::vector<Section_Rows> Rows_Of(const std::filesystem::path& file)
{
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str(), Xml_Parse_Options()))
        throw std::runtime_error("the benchmark file does not load");
    std::vector<Section_Rows> sections;
    for (pugi::xml_node section : First_Node(doc).children()) {
        sections.push_back({section.name(), {}});
        for (pugi::xml_node row : section.children()) {
            Attribute_Texts& texts = sections.back().second.emplace_back();
            for (pugi::xml_attribute attribute : row.attributes())
                texts.emplace_back(attribute.name(), attribute.value());
        }
    }
    return sections;
}

struct Full_Dialog {
    Temp_Folder folder;
    Shell_State state;
    Recording_Message_Box boxes;
    std::filesystem::path floor_file = folder / "Floor.xml";
    std::string file_bytes;
    std::vector<Section_Rows> rows;
    std::unique_ptr<Timed_Dialog> form;

    Full_Dialog()
    {
        Load_Default_Texts(state.Lang_Text);
        Set_Fixed_Texts(state);
        state.Configuration.Files.ModbusTCPM_SetAccess = folder / "ModbusTCPM_SetAccess.xml";
        Write_Full_File();
        form = std::make_unique<Timed_Dialog>(state, boxes);
        form->show();   // the grids are on screen, as when the user opens the dialog
        QApplication::processEvents();
        Check_Round_Trip();
    }

    void Write_Full_File()
    {
        Modbus_Access_Table table;
        table.Init_Rows();
        for (Modbus_Page page : {Modbus_Page::Read, Modbus_Page::Write})
            for (int row = 1; row <= Modbus_Rows; ++row)
                Fill_Rule(table.Grid(page), page, row);
        Table_File_State file_state;
        if (!Save_ModbusTCPM_SetAccess(table, state.Configuration.Files.ModbusTCPM_SetAccess, file_state).ok())
            throw std::runtime_error("the benchmark file was not written");
        file_bytes = Temp_Folder::Read(state.Configuration.Files.ModbusTCPM_SetAccess);
        rows = Rows_Of(state.Configuration.Files.ModbusTCPM_SetAccess);
    }

    // What is timed does the whole work: every row shown, and saved back
    // byte for byte.
    void Check_Round_Trip()
    {
        form->Show_Contents();
        const Grid_Data& write = form->Table().Write;
        if (!boxes.shown.empty() || write.Cell(Col_Port, Modbus_Rows) != "502"
            || write.Cell(Write_Col_Mnemonic, Modbus_Rows).rfind("Rule 512 ", 0) != 0)
            throw std::runtime_error("the dialog did not show the full file");
        if (!form->Save_File() || Temp_Folder::Read(state.Configuration.Files.ModbusTCPM_SetAccess) != file_bytes)
            throw std::runtime_error("the dialog did not save the file unchanged");
    }
};

// Made at first use and ended in main, while the application still exists.
std::unique_ptr<Full_Dialog> the_dialog;

Full_Dialog& Dialog()
{
    if (!the_dialog)
        the_dialog = std::make_unique<Full_Dialog>();
    return *the_dialog;
}

void Parse_Floor(const std::filesystem::path& file)
{
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(file.c_str(), Xml_Parse_Options(), pugi::encoding_auto);
    benchmark::DoNotOptimize(parsed.status);
}

struct String_Writer : pugi::xml_writer {
    std::string bytes;
    void write(const void* data, std::size_t size) override { bytes.append(static_cast<const char*>(data), size); }
};

// The same rows, held as plain texts, built into a document by pugixml.
void Build_Floor(const std::vector<Section_Rows>& sections, pugi::xml_document& doc)
{
    pugi::xml_node root = doc.append_child(ModbusTCPM_SetAccess_Root_Name);
    doc.append_child(pugi::node_comment).set_value(std::string(Sw_Version_Comment).c_str());
    for (const auto& [name, rows] : sections) {
        pugi::xml_node section = root.append_child(name.c_str());
        for (const Attribute_Texts& texts : rows) {
            pugi::xml_node row = section.append_child("row");
            for (const auto& [attribute, value] : texts)
                row.append_attribute(attribute.c_str()).set_value(value.c_str());
        }
    }
}

std::string Serialised(const pugi::xml_document& doc)
{
    String_Writer writer;
    doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(writer.bytes);
}

// The same rows built and serialised by pugixml alone.
std::string Serialise_Floor(const std::vector<Section_Rows>& sections)
{
    pugi::xml_document doc;
    Build_Floor(sections, doc);
    return Serialised(doc);
}

double Thread_Seconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_Show_Over_Parse(benchmark::State& state)
{
    Full_Dialog& dialog = Dialog();
    double show = 0.0, parse = 0.0;
    for (auto _ : state) {
        const double start = Thread_Seconds();
        Parse_Floor(dialog.state.Configuration.Files.ModbusTCPM_SetAccess);
        const double middle = Thread_Seconds();
        dialog.form->Show_Contents();
        const double end = Thread_Seconds();
        parse += middle - start;
        show += end - middle;
    }
    state.counters["ratio"] = show / parse;
    state.counters["target"] = 3.0;
}
BENCHMARK(BM_Show_Over_Parse)->Unit(benchmark::kMicrosecond);

void BM_Save_Over_Serialise(benchmark::State& state)
{
    Full_Dialog& dialog = Dialog();
    pugi::xml_document built;
    Build_Floor(dialog.rows, built);
    double save = 0.0, serialise = 0.0, write = 0.0, save_alone = 0.0;
    for (auto _ : state) {
        const double before = Thread_Seconds();
        benchmark::DoNotOptimize(Serialised(built).size());
        const double start = Thread_Seconds();
        save_alone += start - before;
        std::string bytes = Serialise_Floor(dialog.rows);
        const double serialised = Thread_Seconds();
        if (!Write_File_Atomic(dialog.floor_file, bytes))
            state.SkipWithError("the floor file was not written");
        const double written = Thread_Seconds();
        if (!dialog.form->Save_File())
            state.SkipWithError("the dialog did not save");
        const double end = Thread_Seconds();
        serialise += serialised - start;
        write += written - serialised;
        save += end - written;
    }
    state.counters["ratio"] = save / (serialise + write);
    state.counters["ratio_no_write"] = save / serialise;
    state.counters["ratio_save_alone"] = save / save_alone;
    state.counters["target"] = 3.0;
}
BENCHMARK(BM_Save_Over_Serialise)->Unit(benchmark::kMicrosecond);

// Each side alone, for profiling.
void BM_Show(benchmark::State& state)
{
    Full_Dialog& dialog = Dialog();
    for (auto _ : state)
        dialog.form->Show_Contents();
}
BENCHMARK(BM_Show)->Unit(benchmark::kMicrosecond);

void BM_Save(benchmark::State& state)
{
    Full_Dialog& dialog = Dialog();
    for (auto _ : state)
        benchmark::DoNotOptimize(dialog.form->Save_File());
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

} // namespace

// Google Benchmark's main inside a QApplication on the offscreen platform.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    the_dialog.reset();
    return 0;
}
