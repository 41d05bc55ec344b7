// cs48210 diff A B [--format text|json]: what changes in the device between
// the images of A and of B, each a configuration folder (compiled in memory,
// nothing written) or a folder holding bank1.bin and bank2.bin; one line per
// changed field, a summary line last. Exit 0 when the images would be
// identical, 1 when they differ, 2 on errors, as diff(1) does.
#include <iostream>

#include "cli/Cli_Commands.h"
#include "cli/Cli_Format.h"
#include "images/Image_Diff.h"
#include "images/Image_Report.h"
#include "images/Image_Source.h"

int Run_Diff(const std::vector<std::string>& args)
{
    Format_Args parsed;
    if (int usage = Parse_Format_Args(args, 2, "diff needs the two folders A and B to compare", parsed); usage != 0)
        return usage;
    Image_Source sides[2];
    for (int i = 0; i < 2; ++i) {
        sides[i] = Load_Image_Source(parsed.dirs[static_cast<std::size_t>(i)], Configuration_Use::Compile);
        if (!sides[i].ok) {
            std::cerr << "cs48210: " << Visible_Text(sides[i].message) << "\n";
            return 2;
        }
    }
    const auto changes = Diff_Images(List_Images(sides[0].records, sides[0].origins),
                                     List_Images(sides[1].records, sides[1].origins));
    std::cout << (parsed.json ? Diff_Json(sides[0], sides[1], changes)
                               : Visible_Text(Diff_Text(sides[0], sides[1], changes)));
    return Same_Images(sides[0], sides[1]) ? 0 : 1;
}
