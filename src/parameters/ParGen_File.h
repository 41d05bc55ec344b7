// Reading and writing ParGen.xml, the communication parameters of one
// configuration. Reading applies the per-key fallbacks of the key table (no
// file, missing key, older keys, the DNS pre-set); writing rebuilds the whole
// document from the 51 values alone. A file that exists but cannot be read
// is reported, never overwritten before a copy of it is kept as ParGen.xml.bak.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "parameters/ParGen_Keys.h"
#include "platform/Xml_Doc.h"

// The names the file defines: the root element Par_Gen holds one element
// per key of ParGen_Keys (see ParGen_Keys.h), which names every key.
inline constexpr std::string_view ParGen_File_Name = "ParGen.xml";
inline constexpr std::string_view ParGen_Root_Name = "Par_Gen";

// The values read from a loaded document whose root is `root` (the
// document's first top-level node, whatever its name).
ParGen_Values Read_ParGen_Root(pugi::xml_node root);

struct ParGen_Read_Result {
    ParGen_Values values;
    // Ok or Missing: the values are the file's (or the "No file" defaults).
    // Not_Readable or Not_Well_Formed: the "No file" defaults; the caller
    // reports `load.reason` and keeps a copy before saving over the file.
    Xml_Load_Result load;
    bool Unreadable() const { return !load.ok() && load.status != Xml_Load_Status::Missing; }
};

ParGen_Read_Result Read_ParGen_File(const std::filesystem::path& file);

// The one line that reports an unreadable file: "NAME: not readable: REASON".
std::string ParGen_Not_Readable_Message(const std::string& name, const std::string& reason);

// The file's bytes: root Par_Gen with the 51 keys in table order, the
// version comment after it, no declaration, no indentation, values as held.
std::string ParGen_Text(const ParGen_Values& values);

struct ParGen_Save_Result {
    bool ok = true;
    std::string message;   // names the file that could not be written, and why
};

// Replaces `file` whole. With `keep_backup` (the file as read last was not
// readable) it is first copied to ParGen.xml.bak; when that copy fails
// nothing is written, so the unreadable file is never lost.
ParGen_Save_Result Save_ParGen_File(const std::filesystem::path& file, const ParGen_Values& values,
                                    bool keep_backup);
