// cs48210 report CONF_DIR [--out FILE.pdf|FILE.html] [--language NAME]
// [--paper a4|letter] [--probe]: the commissioning report of a
// configuration. HTML is written here; a PDF needs Qt's PDF writer, which
// this program never loads: the arguments go to cs48210-report, installed
// beside it, which replaces this process (same arguments, same exit code).
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <unistd.h>

#include "cli/Cli_Commands.h"
#include "report/Report_Command.h"

namespace {

constexpr const char* Pdf_Program = "cs48210-report";

std::filesystem::path Program_Dir()
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

int Hand_To_Pdf_Program(const std::filesystem::path& program_dir, const std::vector<std::string>& args)
{
    const std::string program = (program_dir / Pdf_Program).string();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::cout.flush();
    execv(program.c_str(), argv.data());
    std::cerr << "cs48210: the PDF writer " << program << " cannot be started: " << std::strerror(errno)
              << " (an HTML report needs no PDF writer: --out FILE.html)\n";
    return 2;
}

} // namespace

int Run_Report_Command(const std::vector<std::string>& args)
{
    Report_Args parsed;
    if (std::string error = Parse_Report_Args(args, parsed); !error.empty())
        return Usage_Error(error);
    const std::filesystem::path program_dir = Program_Dir();
    if (!Is_Html_Output(parsed.out))
        return Hand_To_Pdf_Program(program_dir, args);
    return Run_Report(parsed, program_dir, {}, std::cerr);
}
