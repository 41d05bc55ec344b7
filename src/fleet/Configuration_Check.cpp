// `cs48210 check` of one configuration. Each file has one checker in the
// list below.
#include "fleet/Configuration_Check.h"

#include <algorithm>

#include "compiler/Bank_Images.h"
#include "compiler/Compiler_Readers.h"
#include "localisation/Lang_Text.h"
#include "parameters/ParGen_Checks.h"
#include "parameters/ParGen_File.h"
#include "platform/Visible_Text.h"
#include "table_kit/Number_Helpers.h"
#include "tables/IEC61850_Variables_File.h"
#include "tables/IEC61850_Variables_Table.h"
#include "tables/ModbusTCPM_SetAccess_File.h"
#include "tables/ModbusTCPM_SetAccess_Table.h"
#include "tables/TLS_Known_Cert_File.h"
#include "tables/TLS_Known_Cert_Table.h"

namespace {

// The codes rise with severity, so taking the maximum over all lines gives the worst outcome: any
// 2 beats 1, which beats 0.
constexpr int Check_Passed = 0;
constexpr int Check_Fault = 1;
constexpr int Check_Not_Readable = 2;

using File_Checker = Check_Line (*)(const std::filesystem::path& conf_dir, const Text_Table& texts);

Check_Line Check_ParGen(const std::filesystem::path& conf_dir, const Text_Table& texts)
{
    const std::string name(ParGen_File_Name);
    // An unreadable file ends the check at once; otherwise the values read are checked and the
    // fault, if any, is a text-table index.
    ParGen_Read_Result read = Read_ParGen_File(conf_dir / ParGen_File_Name);
    if (read.Unreadable())
        return {Check_Not_Readable, ParGen_Not_Readable_Message(name, read.load.reason)};
    if (std::optional<int> fault = Check_Data(read.values))
        return {Check_Fault, name + ": " + texts[*fault]};
    return {Check_Passed, name + ": OK"};
}

Check_Line Not_Readable(const std::string& name, const std::string& reason)
{
    // All unreadable results share this shape: file name, fixed phrase, then the reason from the
    // loader.
    return {Check_Not_Readable, name + ": not readable: " + reason};
}

Check_Line Fault_Or_Ok(const std::string& name, const std::optional<std::string>& fault)
{
    if (fault)
        return {Check_Fault, name + ": " + *fault};
    return {Check_Passed, name + ": OK"};
}

Check_Line Check_IEC61850_Variables(const std::filesystem::path& conf_dir, const Text_Table& texts)
{
    const std::string name = IEC61850_Variables_File_Name;
    Grid_Data grid = Make_IEC61850_Variables_Grid();
    // The grid's rows are initialised before loading, so the load fills a grid of the dialog's
    // shape.
    grid.Init_Rows();
    Table_File_State file_state;
    Table_Load loaded = Load_IEC61850_Variables_File(conf_dir / name, grid, file_state);
    // Unreadability comes from the file state while the reason comes from the load result; a
    // readable file goes on to the same check as the dialog.
    if (file_state.Unreadable)
        return Not_Readable(name, loaded.Xml.reason);
    return Fault_Or_Ok(name, IEC61850_Variables_Fault(grid, texts, Get_Decimal_Separator()));
}

Check_Line Check_ModbusTCPM_SetAccess(const std::filesystem::path& conf_dir, const Text_Table& texts)
{
    const std::string name = ModbusTCPM_SetAccess_File_Name;
    Modbus_Access_Table table;
    table.Init_Rows();
    Table_File_State file_state;
    Modbus_Load loaded = Load_ModbusTCPM_SetAccess(table, conf_dir / name, file_state);
    // A file that is absent is not unreadable here; then the freshly initialised table is checked
    // as it is.
    if (loaded.Found && !loaded.Readable)
        return Not_Readable(name, loaded.Reason);
    return Fault_Or_Ok(name, table.Check_Data(texts));
}

Check_Line Check_TLS_Known_Cert(const std::filesystem::path& conf_dir, const Text_Table&)
{
    const std::string name = TLS_Known_Cert_File_Name;
    Grid_Data grid = Make_TLS_Known_Cert_Grid();
    Table_File_State file_state;
    Table_Load loaded = Load_TLS_Known_Cert_File(conf_dir / name, grid, file_state);
    if (file_state.Unreadable)
        return Not_Readable(name, loaded.Xml.reason);
    // Only readability is checked for this file; a readable file always passes.
    return Fault_Or_Ok(name, std::nullopt);   // the dialog checks nothing
}

// One checker per file of a configuration, in the order the steps edit them.
const std::vector<File_Checker>& File_Checkers()
{
    // Built once on first use; both Not_Readable_Lines and Check_Lines run the same list in the
    // same order.
    static const std::vector<File_Checker> checkers = {
        Check_ParGen,
        Check_IEC61850_Variables,
        Check_ModbusTCPM_SetAccess,
        Check_TLS_Known_Cert,
    };
    return checkers;
}

// Rows of one table (the file's root, or one section of it) that the
// compiler takes, counted past the rows the dialog's grid shows. The grid
// takes child i (of any kind) into row i+1.
struct Shown_Rows {
    const char* file;
    const char* section;   // nullptr: the rows are the root's children
    int shown;
    // Decides per child whether the compiler takes that row, for example an enabled row.
    bool (*taken)(pugi::xml_node);
};

// A file with two sections appears once per section, so its read and write rows are counted and
// reported separately.
const Shown_Rows Shown_Rows_Of_Tables[] = {
    {IEC61850_Variables_File_Name, nullptr, IEC61850_Variable_Rows, Variable_Row_Taken},
    {ModbusTCPM_SetAccess_File_Name, Modbus_Read_Section_Name, Modbus_Rows, Rule_Row_Taken},
    {ModbusTCPM_SetAccess_File_Name, Modbus_Write_Section_Name, Modbus_Rows, Rule_Row_Taken},
    {TLS_Known_Cert_File_Name, nullptr, TLS_Cert_Rows, Certificate_Row_Taken},
};

std::vector<Check_Line> Hidden_Row_Warnings(const std::filesystem::path& conf_dir)
{
    std::vector<Check_Line> warnings;
    for (const Shown_Rows& table : Shown_Rows_Of_Tables) {
        pugi::xml_document doc;
        // A file that cannot be loaded is skipped silently; Check_Lines calls this only after
        // every checker found its file readable.
        if (!Load_Xml_File(doc, conf_dir / table.file).ok())
            continue;
        pugi::xml_node rows = table.section ? First_Node(doc).child(table.section) : First_Node(doc);
        int position = 0, hidden = 0;
        // With 3 rows shown and 5 children where the 4th and 5th are taken, positions 4 and 5
        // exceed 3 and hidden becomes 2.
        for (pugi::xml_node child : rows.children())
            if (++position > table.shown && table.taken(child))
                ++hidden;
        if (hidden == 0)
            continue;
        std::string where = table.section ? std::string(" of ") + table.section : std::string();
        // A warning carries the fault code, so a hidden row alone makes the exit code 1.
        warnings.push_back({Check_Fault, std::string(table.file) + ": warning: " + std::to_string(hidden)
                                             + " enabled rows" + where + " after row " + std::to_string(table.shown)
                                             + " are compiled, but the dialog shows only "
                                             + std::to_string(table.shown) + " rows and its next save drops them"});
    }
    return warnings;
}

// The compiler's refusal, compiled in memory only; nothing when it compiles.
std::optional<Check_Line> Compile_Refusal(const std::filesystem::path& conf_dir)
{
    // The images are built from the directory's files in memory and never written; a failed build
    // gives its message as a fault line.
    Bank_Images images;
    if (Bank_Result built = Build_Bank_Images(Configuration_Files_In(conf_dir), images); !built)
        return Check_Line{Check_Fault, "compile: " + built.message};
    return std::nullopt;
}

} // namespace

std::vector<std::string> Not_Readable_Lines(const std::filesystem::path& conf_dir, const Text_Table& texts)
{
    std::vector<std::string> lines;
    // Every checker runs in full, but only lines with the unreadable code are kept, without their
    // codes.
    for (File_Checker checker : File_Checkers())
        if (Check_Line line = checker(conf_dir, texts); line.exit_code == Check_Not_Readable)
            lines.push_back(std::move(line.line));
    return lines;
}

std::vector<Check_Line> Check_Lines(const std::filesystem::path& conf_dir, const Text_Table& texts)
{
    std::vector<Check_Line> lines;
    for (File_Checker checker : File_Checkers())
        lines.push_back(checker(conf_dir, texts));
    // The hidden-row scan and the compile run only when every file was readable, so an unreadable
    // file is reported once and not again as a compile error.
    const bool all_read = std::none_of(lines.begin(), lines.end(),
                                       [](const Check_Line& line) { return line.exit_code == Check_Not_Readable; });
    if (all_read) {
        for (Check_Line& warning : Hidden_Row_Warnings(conf_dir))
            lines.push_back(std::move(warning));
        if (std::optional<Check_Line> refusal = Compile_Refusal(conf_dir))
            lines.push_back(std::move(*refusal));
    }
    return lines;
}

Command_Output Check_Configuration(const std::filesystem::path& conf_dir, const Text_Table& texts)
{
    Command_Output result;
    // Lines with codes 0, 1 and 0 give exit code 1; each line is printed with control characters
    // made visible and ends in a newline.
    for (const Check_Line& line : Check_Lines(conf_dir, texts)) {
        result.output += Visible_Text(line.line);
        result.output += '\n';
        result.exit_code = std::max(result.exit_code, line.exit_code);
    }
    return result;
}
