// The update job: the file Ethernet_Update.xml that tells the external updater
// which device to reach, on which ports, and which pieces (firmware, bank 1,
// bank 2) to write where, and the names of the job file and of the updater
// in the program folder. The job is built in a fresh document every time.
#pragma once
#include <filesystem>
#include <string>

#include <pugixml.hpp>

#include "platform/Atomic_File.h"

// The entries of the update dialog's option list, by index.
enum class Update_Option { Firmware_And_Configuration = 0, Firmware = 1, Configuration = 2 };

// What the option index means; false for an index outside the list.
bool Update_Option_From_Index(int index, Update_Option& option);

struct Update_Job {
    std::string IP_Address_Dev;              // the four octet texts joined with ".", as typed
    Update_Option Option = Update_Option::Firmware_And_Configuration;
    bool Read_Back = true;
    std::filesystem::path Master_Dir;        // holds the firmware file Dod48210.sim
    std::filesystem::path Active_Conf_Dir;   // holds bin/bank1.bin and bin/bank2.bin
};

// Empties `doc` and builds the job in it.
void Build_Update_Job(pugi::xml_document& doc, const Update_Job& job);

// The job file's bytes: raw, without declaration or indentation.
std::string Update_Job_Text(const Update_Job& job);

std::filesystem::path Update_Job_File(const std::filesystem::path& data_dir);
std::filesystem::path Updater_Program(const std::filesystem::path& program_dir);

// Builds the job in `doc` and writes it whole over DATA_DIR/Ethernet_Update.xml
// (the folder that holds MASTER; the program folder when it can be written).
Write_Result Write_Update_Job(pugi::xml_document& doc, const Update_Job& job,
                              const std::filesystem::path& data_dir);
