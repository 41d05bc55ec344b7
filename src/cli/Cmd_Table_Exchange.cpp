// cs48210 export-table CONF_DIR TABLE [FILE] and import-table CONF_DIR TABLE
// FILE, TABLE being variables, modbus or certificates: a table of a
// configuration as a CSV file and back. Export writes the rows the dialog
// would save (to standard output without FILE). Import reads the CSV file
// whole, runs the dialog's check on the result and writes the table's XML
// file only when both pass, atomically and with the dialog's NAME.bak rule
// for a file that was not readable. Exit 0 done, 1 a check fault or a failed
// write (the file untouched), 2 a usage error or unreadable input.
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

int Rows_Of(const Exchange_Grids& grids)
{
    int rows = 0;
    for (const Csv_Page& page : grids.Pages())
        rows += Used_Row_Count(*page.Grid, page.Key_Column);
    return rows;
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
    std::cout << name << ": " << Rows_Of(grids) << " rows exported to " << parsed.file << "\n";
    return 0;
}

int Run_Import_Table(const std::vector<std::string>& args)
{
    Table_Args parsed;
    if (int usage = Parse_Table_Args(args, true, parsed))
        return usage;
    const std::string name = Exchange_File_Name(parsed.table);
    std::string bytes, reason;
    if (!Read_Whole_File(parsed.file, bytes, reason)) {
        std::cerr << "cs48210: " << parsed.file << ": not readable: " << reason << "\n";
        return 2;
    }
    Text_Table texts;
    Load_Default_Texts(texts);
    Exchange_Grids grids(parsed.table);
    if (Csv_Fault fault = grids.Import(bytes)) {
        std::cerr << "cs48210: " << parsed.file << ": " << Csv_Fault_Message(fault, texts) << "\n";
        return 2;
    }
    if (std::optional<std::string> fault = grids.Fault(texts)) {
        std::cerr << "cs48210: " << name << ": " << *fault << "\n";
        return 1;
    }
    // Only to learn whether the present file is unreadable (kept as NAME.bak).
    Table_File_State file_state;
    Exchange_Grids(parsed.table).Load(parsed.conf_dir / name, file_state);
    if (Table_Save save = grids.Save(parsed.conf_dir / name, file_state); !save.ok()) {
        std::cerr << "cs48210: " << save.Message << "\n";
        return 1;
    }
    std::cout << name << ": " << Rows_Of(grids) << " rows imported from " << parsed.file << "\n";
    return 0;
}
