// The readers of the four configuration files. Each fills its part of the
// compiler's records; a missing file leaves its part in the reset state
// without a message. A file that exists but cannot be loaded, or a required
// attribute that does not convert, raises Compile_Error.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "compiler/Bank_Records.h"

// ParGen.xml: the parameter block fields, the IEC 61850 server's port,
// password and TLS data, and the NTP server name.
void Read_ParGen(const std::filesystem::path& file, Compiler_Records& records);

// IEC61850_Variables.xml: the enabled variables ("Enable" exactly "Y").
void Read_IEC61850_Variables(const std::filesystem::path& file, TIEC61850& server);

// TLS_Known_Cert.xml: the enabled certificates, whatever the TLS settings.
void Read_Known_Certificates(const std::filesystem::path& file, TIEC61850& server);

// ModbusTCPM_SetAccess.xml: the read rules, then the write rules, into
// Rule_Table; stores the count at offset 72 of the block. More rules than the
// table holds refuse the compilation.
void Read_Modbus_Rules(const std::filesystem::path& file, Compiler_Records& records);

// Whether the compiler takes this child of the variables file, of the
// certificates file or of a Modbus section into the images (what a check
// compares with the rows the dialogs show).
bool Variable_Row_Taken(pugi::xml_node node);
bool Certificate_Row_Taken(pugi::xml_node node);
bool Rule_Row_Taken(pugi::xml_node node);

// Where each record of the rule table comes from, in record order: its
// section, its row counted from 1, and its Mnemonic (which the image does not
// hold). Takes rows exactly as Read_Modbus_Rules does; converts nothing.
struct Modbus_Rule_Origin {
    bool Write = false;
    int Row = 0;
    std::string Mnemonic;
};
std::vector<Modbus_Rule_Origin> Read_Modbus_Rule_Origins(const std::filesystem::path& file);
