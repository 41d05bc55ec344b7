// File messages filled from the text table.
#include "localisation/File_Messages.h"

#include "localisation/Text_Fill.h"

namespace {

constexpr int Not_Readable_Entry = 2023;

} // namespace

std::string File_Not_Readable_Text(const Text_Table& texts, const std::filesystem::path& file,
                                   const std::string& reason)
{
    return Fill_Text(texts[Not_Readable_Entry], {file.string(), reason});
}
