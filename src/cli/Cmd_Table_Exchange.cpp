// cs48210 export-table CONF_DIR TABLE [FILE] and import-table CONF_DIR TABLE
// FILE, TABLE being variables, modbus or certificates: a table of a
// configuration as a CSV file and back. Export writes the rows the dialog
// would save (to standard output without FILE). Import reads the CSV file
// whole, runs the dialog's check on the pages it replaces (a file of Read
// rules alone leaves the Write rules) and writes the table's XML file only
// when both pass, atomically; a file that was not readable is kept first
// under a backup name not yet taken (NAME.bak, NAME.2.bak, ...), and the
// command says which. Exit 0 done, 1 a check fault (named by the CSV file's
// line and column) or a failed write (the file untouched), 2 a usage error
// or unreadable input.
#include <filesystem>
#include <iostream>

#include "cli/Cli_Commands.h"
#include "cli/Cli_Format.h"
#include "exchange/Table_Exchange.h"
#include "localisation/Lang_Text.h"
#include "platform/Atomic_File.h"

namespace {

// The arguments both subcommands share; false after the usage error.
struct Table_Args {
    std::filesystem::path conf_dir;
    Exchange_Table table = Exchange_Table::Variables;
    std::string file;
};

int Parse_Table_Args(const std::vector<std::string>& args, bool file_required, Table_Args& out)
{
    const char* command = file_required ? "import-table" : "export-table";
    if (args.size() < (file_required ? 3u : 2u) || args.size() > 3)
        return Usage_Error(std::string(command) + " needs CONF_DIR, a table and " + (file_required ? "" : "maybe ")
                           + "a FILE");
    for (const std::string& arg : args)
        if (arg.empty() || arg[0] == '-')
            return Usage_Error("unexpected argument '" + arg + "'");
    std::error_code error;
    if (!std::filesystem::is_directory(args[0], error))
        return Usage_Error("'" + args[0] + "' is not a configuration folder");
    std::optional<Exchange_Table> table = Exchange_Table_Named(args[1]);
    if (!table)
        return Usage_Error("unknown table '" + args[1] + "' (variables, modbus or certificates)");
    out.conf_dir = args[0];
    out.table = *table;
    out.file = args.size() > 2 ? args[2] : std::string();
    return 0;
}

} // namespace

int Run_Export_Table(const std::vector<std::string>& args)
{
    Table_Args parsed;
    if (int usage = Parse_Table_Args(args, false, parsed))
        return usage;
    const std::string name = Exchange_File_Name(parsed.table);
    Exchange_Grids grids(parsed.table);
    Table_File_State file_state;
    if (std::optional<std::string> reason = grids.Load(parsed.conf_dir / name, file_state)) {
        std::cerr << "cs48210: " << name << ": not readable: " << *reason << "\n";
        return 2;
    }
    const std::string csv = grids.Export();
    if (parsed.file.empty()) {
        // Byte-exact into a file or a pipe; made safe to look at on a terminal.
        const std::string shown = Stdout_Is_Terminal() ? Visible_Text(csv) : csv;
        std::cout.write(shown.data(), static_cast<std::streamsize>(shown.size()));
        return std::cout.flush() ? 0 : 1;
    }
    if (Write_Result written = Write_File_Atomic(parsed.file, csv); !written) {
        std::cerr << "cs48210: " << parsed.file << ": not written: " << written.reason << "\n";
        return 1;
    }
    std::cout << name << ": " << Exported_Rows(grids.Pages()) << " rows exported to " << parsed.file << "\n";
    return 0;
}

namespace {

// The names of the pages the import left as they were ("the Write rules").
std::string Kept_Pages(const Exchange_Grids& grids, const Csv_Import_Report& report)
{
    std::string kept;
    const std::vector<Csv_Page> pages = grids.Pages();
    for (std::size_t p = 0; p < report.size(); ++p)
        if (!report[p].Replaced)
            kept += (kept.empty() ? "" : ", ") + pages[p].Section;
    return kept;
}

// Before the first save over a table file that could not be read, a copy of
// it is kept under a backup name nobody uses yet; false after the message.
bool Keep_Unreadable(const std::filesystem::path& file, Table_File_State& file_state)
{
    if (!file_state.Unreadable || !std::filesystem::exists(file))
        return true;
    std::filesystem::path kept;
    if (Write_Result written = Keep_New_Backup_Copy(file, kept); !written) {
        std::cerr << "cs48210: " << file.string() << ": not replaced, because the unreadable file could not be kept as "
                  << kept.string() << ": " << written.reason << "\n";
        return false;
    }
    std::cerr << "cs48210: " << file.string() << ": was not readable; kept as " << kept.string() << "\n";
    file_state.Unreadable = false;   // kept: the save need not keep it again
    return true;
}

} // namespace

// The table's file is read first, so that a page the CSV file holds no rows
// of keeps the rows it has there.
int Run_Import_Table(const std::vector<std::string>& args)
{
    Table_Args parsed;
    if (int usage = Parse_Table_Args(args, true, parsed))
        return usage;
    const std::string name = Exchange_File_Name(parsed.table);
    Outcome<std::string> read = Read_Whole_File(parsed.file);
    if (!read) {
        std::cerr << "cs48210: " << parsed.file << ": not readable: " << read.error().message << "\n";
        return 2;
    }
    const std::string& bytes = *read;
    Text_Table texts;
    Load_Default_Texts(texts);
    Exchange_Grids grids(parsed.table);
    Table_File_State file_state;
    grids.Load(parsed.conf_dir / name, file_state);   // one not readable leaves the grids blank
    Csv_Import_Report report;
    if (Csv_Fault fault = grids.Import_Checked(bytes, texts, report)) {
        std::cerr << "cs48210: " << parsed.file << ": " << Csv_Fault_Message(fault, texts) << "\n";
        return fault.Kind == Csv_Fault_Kind::Table_Check ? 1 : 2;
    }
    if (!Keep_Unreadable(parsed.conf_dir / name, file_state))
        return 1;
    if (Table_Save save = grids.Save(parsed.conf_dir / name, file_state); !save.ok()) {
        std::cerr << "cs48210: " << save.Message << "\n";
        return 1;
    }
    std::cout << name << ": " << Imported_Rows(report) << " rows imported from " << parsed.file;
    if (const std::string kept = Kept_Pages(grids, report); !kept.empty())
        std::cout << " (" << kept << " rows kept as they were)";
    std::cout << "\n";
    return 0;
}
