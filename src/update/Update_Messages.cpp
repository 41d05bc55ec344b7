// Messages of the device update, filled from the text table.
#include "update/Update_Messages.h"

#include "update/Update_Texts.h"

namespace {


} // namespace

bool Writes_Configuration(Update_Option option)
{
    // Only Firmware gives false, so every other option, Firmware_And_Configuration included,
    // counts as writing the configuration.
    return option != Update_Option::Firmware;
}

std::string No_Parameters_Text(const Text_Table& texts, const std::filesystem::path& file_pargen)
{
    // Only the file name goes into the text, so a path ending in ParGen.xml shows as just
    // ParGen.xml.
    return Fill_Text(texts[Update_Text::No_Parameters], {file_pargen.filename().string()});
}

std::string Program_Not_Started_Text(const Text_Table& texts, const std::filesystem::path& program,
                                     const std::string& reason)
{
    // The full program path fills the first place and the reason the second.
    return Fill_Text(texts[Update_Text::Program_Not_Started], {program.string(), reason});
}
