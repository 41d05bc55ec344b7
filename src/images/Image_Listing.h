// The decoded images as named records and fields, the one naming that
// inspect prints and diff compares: the parameters, the NTP server name,
// each rule (read or write, with its Mnemonic when the configuration is at
// hand), the IEC 61850 server, each known certificate and each variable.
// Secrets (the TLS key, its password, the server password) are never shown:
// their fields say whether they are set and how long they are.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "compiler/Bank_Records.h"
#include "compiler/Compiler_Readers.h"

struct Listed_Field {
    std::string key;       // identifier (JSON)
    std::string name;      // as a line names it
    std::string value;     // the value (JSON; texts whole)
    std::string shown;     // the value as a text line shows it (long texts summarised)
    std::string compare;   // what a comparison looks at (a secret's own text, never shown)
    bool text = false;     // a text: shown in quotes
    bool derived = false;  // follows from other fields (addresses, counts, the checksum)
};

struct Listed_Record {
    std::string group;     // "parameters", "NTP server name", "read rules", "write rules", "rules",
                           // "IEC 61850 server", "known certificates", "variables"
    std::size_t number = 0;// 1-based within its group (0 for single records)
    std::string label;     // Mnemonic or name, when there is one
    std::vector<Listed_Field> fields;

    // "read rule 12 (Flow)", "variable 3 (V_Pressure)", "parameters".
    std::string Title() const;
};

// `origins` (may be empty) gives each rule's section and Mnemonic; without
// it a rule's section follows from its function code, and a rule whose code
// leaves it open is listed among "rules".
std::vector<Listed_Record> List_Images(const Compiler_Records& records,
                                       const std::vector<Modbus_Rule_Origin>& origins);

// The singular of a group ("read rules" -> "read rule").
std::string Group_Singular(const std::string& group);

// A text quoted for a line, control characters and quotes escaped.
std::string Quoted_Text(const std::string& text);
