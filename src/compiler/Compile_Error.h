// The error that ends a compilation: a configuration file that cannot be
// loaded, a required attribute that is missing or not a whole number, a
// configuration beyond the image's capacity. Its text names the file and,
// where there is one, the row and the attribute, so that the user can mend it.
#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

class Compile_Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where an item of a table file lies: the file, the section element that
// holds the rows ("Modbus_Read", or empty for a file whose root holds them),
// and the row number counted from 1 in document order.
struct Item_Place {
    std::filesystem::path file;
    std::string section;
    int row = 0;
};

// "FILE: row 3 of Modbus_Read, attribute "PollTime": PROBLEM".
std::string Item_Error_Text(const Item_Place& place, std::string_view attribute, std::string_view problem);

// An attribute text quoted for a message, cut when it is long.
std::string Quoted(std::string_view text);

// "FILE: PROBLEM".
std::string File_Error_Text(const std::filesystem::path& file, std::string_view problem);
