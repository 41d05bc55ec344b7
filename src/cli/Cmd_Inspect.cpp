// cs48210 inspect DIR [--format text|json]: every field of the images in DIR
// (a folder holding bank1.bin and bank2.bin, or a configuration folder, whose
// "bin" is read) by name with its value, grouped by record. Exit 0, or 2 with
// the error when the images do not decode.
#include <iostream>

#include "cli/Cli_Commands.h"
#include "cli/Cli_Format.h"
#include "images/Image_Listing.h"
#include "images/Image_Report.h"
#include "images/Image_Source.h"

int Run_Inspect(const std::vector<std::string>& args)
{
    Format_Args parsed;
    if (int usage = Parse_Format_Args(args, 1, "inspect needs the DIR to inspect", parsed); usage != 0)
        return usage;
    Image_Source source = Load_Image_Source(parsed.dirs[0], Configuration_Use::Written_Images);
    if (!source.ok) {
        std::cerr << "cs48210: " << Visible_Text(source.message) << "\n";
        return 2;
    }
    const auto records = List_Images(source.records, source.origins);
    std::cout << (parsed.json ? Inspect_Json(source, records) : Visible_Text(Inspect_Text(source, records)));
    return 0;
}
