// Keeping the updated images and comparing the current ones with them.
#include "images/Last_Update.h"

#include <ctime>

#include "images/Bank_Reader.h"
#include "images/Image_Listing.h"
#include "images/Image_Source.h"
#include "platform/Xml_Doc.h"

namespace {

// The root and its two keys are the ones Read_Record looks up, so the two must change together.
std::string Record_Text(const Last_Update& update)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Last_Update");
    root.append_child("IP_Address_Dev").text().set(update.Device_Address.c_str());
    root.append_child("Time").text().set(update.Time.c_str());
    return Xml_To_String(doc);
}

// Fails when the file does not load or either key is missing; `update` is only assigned when both
// keys are found.
bool Read_Record(const std::filesystem::path& file, Last_Update& update)
{
    pugi::xml_document doc;
    if (!Load_Xml_File(doc, file).ok())
        return false;
    pugi::xml_node root = First_Node(doc);
    auto address = Key_Text(root, "IP_Address_Dev");
    auto time = Key_Text(root, "Time");
    if (!address || !time)
        return false;
    update = {*address, *time};
    return true;
}

// The Mnemonics of the configuration's rules as they stand, for the images
// just compiled from them; none when the file cannot be read.
std::vector<Modbus_Rule_Origin> Current_Origins(const std::filesystem::path& conf_dir)
{
    try {
        return Read_Modbus_Rule_Origins(Configuration_Files_In(conf_dir).ModbusTCPM_SetAccess);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

std::filesystem::path Last_Update_Folder(const std::filesystem::path& conf_dir)
{
    return conf_dir / Last_Update_Folder_Name;
}

std::string Update_Time_Now()
{
    // localtime_r is the POSIX reentrant form; the format gives 16 characters, well inside the
    // 32-byte buffer.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

Write_Result Keep_Last_Update(const std::filesystem::path& conf_dir, const Bank_Images& images,
                              const Last_Update& update)
{
    const std::filesystem::path folder = Last_Update_Folder(conf_dir);
    std::error_code error;
    // An existing folder is not an error here, so a second update reuses it; only a folder that
    // cannot be made stops the write.
    std::filesystem::create_directory(folder, error);
    if (error)
        return Write_Result{false, folder.string() + ": " + error.message()};
    // The three files go through one atomic write, so the record never describes images other than
    // the two bank files beside it.
    return Write_Files_Atomic({
        {folder / Bank1_File_Name, std::string(images.Bank1.begin(), images.Bank1.end())},
        {folder / Bank2_File_Name, std::string(images.Bank2.begin(), images.Bank2.end())},
        {folder / Last_Update_File_Name, Record_Text(update)},
    });
}

Bank_Images Images_Handed_To_Updater(const std::filesystem::path& conf_dir)
{
    Bank_Images images;
    // A failed read may have filled part of `images`, so it is reset; Keep_Update_After_Run takes
    // the empty Bank1 to mean the images could not be read.
    if (!Read_Bank_Folder(Bank_Folder(conf_dir), images))
        images = Bank_Images{};
    return images;
}

Kept_Update Keep_Update_After_Run(const std::filesystem::path& conf_dir, const Bank_Images& handed,
                                  bool wrote_configuration, int exit_code, const Last_Update& update)
{
    // Any one of the three conditions failing leaves `kept` false and `written` default, so
    // nothing is reported as a write failure.
    if (exit_code != 0 || !wrote_configuration || handed.Bank1.empty())
        return {};
    Write_Result written = Keep_Last_Update(conf_dir, handed, update);
    return Kept_Update{written.ok, written};
}

Changes_Since_Update Changes_Since_Last_Update(const std::filesystem::path& conf_dir)
{
    Changes_Since_Update result;
    const std::filesystem::path kept = Last_Update_Folder(conf_dir);
    // No record, or one missing a key, leaves the state at None and nothing is compared.
    if (!Read_Record(kept / Last_Update_File_Name, result.update))
        return result;
    // Both sides are folders holding bank files, so Load_Image_Source reads them as they are;
    // neither is compiled.
    const Image_Source before = Load_Image_Source(kept, Configuration_Use::Written_Images);
    const Image_Source now = Load_Image_Source(Bank_Folder(conf_dir), Configuration_Use::Written_Images);
    // Set before the checks so that every return from here on is at least Not_Comparable.
    result.state = Changes_Since_Update::State::Not_Comparable;
    if (!before.ok || !now.ok) {
        result.reason = !before.ok ? before.message : now.message;
        return result;
    }
    result.state = Changes_Since_Update::State::Compared;
    // Only the current side gets the rules' Mnemonics, read from the configuration as it stands
    // now; the kept images are listed without them.
    result.changes = Diff_Images(List_Images(before.records, {}), List_Images(now.records, Current_Origins(conf_dir)));
    return result;
}
