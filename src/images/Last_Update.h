// The images last handed to the updater for a configuration that was updated
// successfully: kept in the configuration's folder "last_update" (bank1.bin,
// bank2.bin and Last_Update.xml with the device address and the time), so
// that the next update can say what has changed in the device's terms since.
// The copy lies beside "bin", not in it, so that writing new images into
// "bin" (file by file, or by exchanging the folder) never touches it.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "compiler/Bank_Images.h"
#include "images/Image_Diff.h"
#include "platform/Atomic_File.h"

inline constexpr const char* Last_Update_Folder_Name = "last_update";
inline constexpr const char* Last_Update_File_Name = "Last_Update.xml";

std::filesystem::path Last_Update_Folder(const std::filesystem::path& conf_dir);

struct Last_Update {
    std::string Device_Address;   // as typed in the update dialog
    std::string Time;             // local time, "2026-12-01 10:22"
};

// The local time now as Last_Update::Time writes it.
std::string Update_Time_Now();

// Replaces the kept copy with `images` (all three files change together).
Write_Result Keep_Last_Update(const std::filesystem::path& conf_dir, const Bank_Images& images,
                              const Last_Update& update);

// The bank files as they lie in the configuration's "bin" when the updater
// is started: what it is handed. Empty when they cannot be read.
Bank_Images Images_Handed_To_Updater(const std::filesystem::path& conf_dir);

// What follows an updater run, the same for the update dialog and the
// command line: the images handed to it are kept as the last update only
// when it ended with status 0 (`exit_code`; -1 when it did not end), the
// configuration was among what it wrote, and the images could be read.
struct Kept_Update {
    bool kept = false;      // the copy was replaced
    Write_Result written;   // !ok: it should have been, and could not
};
Kept_Update Keep_Update_After_Run(const std::filesystem::path& conf_dir, const Bank_Images& handed,
                                  bool wrote_configuration, int exit_code, const Last_Update& update);

// What changed from the kept copy to the images now in "bin".
struct Changes_Since_Update {
    enum class State { None, Compared, Not_Comparable } state = State::None;
    Last_Update update;
    std::vector<Image_Change> changes;   // Compared
    std::string reason;                  // Not_Comparable: which images do not read, and why
};

// None when no copy was kept (or its record is missing).
Changes_Since_Update Changes_Since_Last_Update(const std::filesystem::path& conf_dir);
