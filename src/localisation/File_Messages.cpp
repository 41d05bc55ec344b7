// File messages filled from the text table.
#include "localisation/File_Messages.h"

#include "localisation/Localisation_Texts.h"
#include "localisation/Text_Fill.h"

std::string File_Not_Readable_Text(const Text_Table& texts, const std::filesystem::path& file,
                                   const std::string& reason)
{
    // The entry's %1 receives the whole path in the platform's string form and %2 the reason, as
    // Fill_Text places them.
    return Fill_Text(texts[Localisation_Text::File_Not_Readable], {file.string(), reason});
}
