// cs48210 inspect DIR [--format text|json]: every field of the images in DIR
// (a folder holding bank1.bin and bank2.bin, or a configuration folder, whose
// "bin" is read) by name with its value, grouped by record. Exit 0, or 2 with
// the error when the images do not decode.
#include <iostream>

#include "cli/Cli_Commands.h"
#include "cli/Cli_Format.h"
#include "fleet/Configuration_Commands.h"

int Run_Inspect(const std::vector<std::string>& args)
{
    Format_Args parsed;
    if (int usage = Parse_Format_Args(args, 1, "inspect needs the DIR to inspect", parsed); usage != 0)
        return usage;
    return Print_Command_Output(Inspect_Images(parsed.dirs[0], parsed.json ? Output_Format::Json : Output_Format::Text));
}
