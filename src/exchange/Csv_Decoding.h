// The bytes of a CSV file as text. A UTF-8 or UTF-16 byte-order mark selects
// its encoding, otherwise UTF-8 when the bytes are valid UTF-8 and
// Windows-1252 when not; UTF-16 without its mark (a zero byte beside a letter
// at the start) is refused as such. Text an XML file cannot hold is found
// before any of it reaches a table.
#pragma once
#include <string>
#include <string_view>

#include "exchange/Csv_Fault.h"

// The text of a CSV file as UTF-8; a fault when a UTF-8 byte-order mark is
// followed by bytes that are not UTF-8 (the field that holds them is named),
// or when the file is UTF-16 without a byte-order mark.
// Text that needs no conversion is a view into the bytes, which must then
// outlive it.
struct Csv_Decoded {
    std::string Converted;
    std::string_view Bytes;
    bool Is_Converted = false;
    Csv_Fault Fault;
    std::string_view Text() const { return Is_Converted ? std::string_view(Converted) : Bytes; }
};
Csv_Decoded Decode_Csv_Bytes(std::string_view bytes);

// The first character of decoded text that an XML file cannot hold (a
// control character other than tab, LF and CR, NUL among them, or U+FFFE,
// U+FFFF), as the fault naming its line, its field and the character
// ("U+001B"); no fault when there is none. A table's file written with one
// would be refused by every reader, and a NUL would cut the text short.
Csv_Fault Find_Unsavable_Character(std::string_view text, char separator);
