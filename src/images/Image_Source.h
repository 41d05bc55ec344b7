// Where images come from for inspect and diff: a folder holding bank1.bin
// and bank2.bin, or a configuration folder, compiled in memory (nothing is
// written) or, for inspect, its "bin" folder. Either way the images are read
// back through Read_Bank_Images, so both sides of a comparison are the
// device's view.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "compiler/Bank_Images.h"
#include "compiler/Compiler_Readers.h"
#include "images/Bank_Reader.h"

enum class Configuration_Use {
    Written_Images,   // a configuration folder stands for the images in its "bin"
    Compile,          // a configuration folder is compiled in memory
};

struct Image_Source {
    bool ok = false;
    std::string message;                       // why not, naming the folder or file
    std::filesystem::path folder;              // the folder the images were read from or compiled from
    bool compiled = false;
    Bank_Images images;
    Compiler_Records records;                  // as read back
    std::vector<Modbus_Rule_Origin> origins;   // the rules' Mnemonics, for a compiled configuration
};

// A folder holds bank files when bank1.bin or bank2.bin is in it.
bool Holds_Bank_Files(const std::filesystem::path& folder);

Image_Source Load_Image_Source(const std::filesystem::path& dir, Configuration_Use use);

// Reads back images built in memory; the message names `what` on failure.
Image_Source Read_Built_Images(Bank_Images images, const std::string& what);
