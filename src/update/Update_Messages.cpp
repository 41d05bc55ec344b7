// Messages of the device update, filled from the text table.
#include "update/Update_Messages.h"

namespace {

constexpr int No_Parameters_Entry = 2020;
constexpr int Program_Not_Started_Entry = 2021;

} // namespace

bool Writes_Configuration(Update_Option option)
{
    return option != Update_Option::Firmware;
}

std::string No_Parameters_Text(const Text_Table& texts, const std::filesystem::path& file_pargen)
{
    return Fill_Text(texts[No_Parameters_Entry], {file_pargen.filename().string()});
}

std::string Program_Not_Started_Text(const Text_Table& texts, const std::filesystem::path& program,
                                     const std::string& reason)
{
    return Fill_Text(texts[Program_Not_Started_Entry], {program.string(), reason});
}
