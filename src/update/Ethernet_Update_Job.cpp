// Builds Ethernet_Update.xml element by element in the order the updater
// expects. Every value is the text of an element; an element without text
// is written empty. The last operation alone tells the device to go back to
// its application afterwards.
#include "update/Ethernet_Update_Job.h"

#include <vector>

#include "platform/Xml_Doc.h"

namespace {

// The job file's name inside the data folder. The updater's name carries ".exe" only on Windows.
constexpr const char* Job_File_Name = "Ethernet_Update.xml";
#ifdef _WIN32
constexpr const char* Updater_File_Name = "Ethernet_Update.exe";
#else
constexpr const char* Updater_File_Name = "Ethernet_Update";
#endif

// The values in which the three pieces differ.
struct Piece {
    // The image this operation writes, stored in the job as an absolute path.
    std::filesystem::path file;
    // This text and the two below are copied verbatim into Ope_Start_Address, Ope_Bank_Type and
    // Ope_Write_CSS.
    const char* start_address;
    const char* bank_type;
    const char* write_css;
};

// If absolute() fails, the path is used as given. make_preferred switches the separators to the
// platform's own, so backslashes are written on Windows.
std::string Absolute_Text(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        absolute = path;
    return absolute.make_preferred().string();
}

// The element is always appended, but a text child is added only for non-empty text, so "" yields
// an empty element.
void Add_Text(pugi::xml_node parent, const char* name, const std::string& text)
{
    pugi::xml_node element = parent.append_child(name);
    if (!text.empty())
        element.append_child(pugi::node_pcdata).set_value(text.c_str());
}

// The children are written in a fixed order. Only the file, start address, bank type, write flag,
// read-back flag and GoToApp_After change from one operation to the next; all other values are the
// same for every operation.
void Add_Operation(pugi::xml_node operations, const Piece& piece, bool read_back, bool last)
{
    pugi::xml_node operation = operations.append_child("Operation");
    Add_Text(operation, "Ope_Protection_Enabled", "");
    Add_Text(operation, "Ope_GoToBoot_Before", "0");
    Add_Text(operation, "Ope_GoToApp_Before", "0");
    Add_Text(operation, "Ope_IP_Address", "");
    Add_Text(operation, "Ope_Port", "2008");
    Add_Text(operation, "Ope_Port_Sec", "2007");
    Add_Text(operation, "Ope_Erase_Memory", "0");
    Add_Text(operation, "Ope_FileName", Absolute_Text(piece.file));
    Add_Text(operation, "Ope_Start_Address", piece.start_address);
    Add_Text(operation, "Ope_Memory_Type", "0");
    Add_Text(operation, "Ope_Bank_Type", piece.bank_type);
    Add_Text(operation, "Ope_Read_Back", read_back ? "1" : "0");
    Add_Text(operation, "Ope_Write_CSS", piece.write_css);
    Add_Text(operation, "Ope_Address_CSS", "0x07A00");
    Add_Text(operation, "Ope_Command_CSS", "0x02");
    Add_Text(operation, "Ope_Write_Internal_Data", "0");
    Add_Text(operation, "Ope_WID_Address", "0x07810");
    Add_Text(operation, "Ope_WID_Command", "0x02");
    Add_Text(operation, "Ope_WID_Data", "0x00, 0x00, 0x00, 0x01");
    Add_Text(operation, "Ope_GoToApp_After", last ? "1" : "0");
}

// The pieces the option writes, in the order firmware, bank 1, bank 2.
std::vector<Piece> Pieces(const Update_Job& job)
{
    // Configuration leaves out the firmware and Firmware leaves out both banks; any other option
    // writes all three pieces. For example, Firmware gives one piece, and that piece is the last.
    std::vector<Piece> pieces;
    if (job.Option != Update_Option::Configuration)
        pieces.push_back({job.Master_Dir / "Dod48210.sim", "0x8000", "1", "1"});
    if (job.Option != Update_Option::Firmware) {
        pieces.push_back({job.Active_Conf_Dir / "bin" / "bank1.bin", "0x07000", "2", "0"});
        pieces.push_back({job.Active_Conf_Dir / "bin" / "bank2.bin", "0x80000", "2", "0"});
    }
    return pieces;
}

} // namespace

bool Update_Option_From_Index(int index, Update_Option& option)
{
    // The index is cast directly, so the enum's order must match the list's order. Out of range,
    // false is returned and `option` is left as it was; for example, index 3 returns false.
    if (index < 0 || index > 2)
        return false;
    option = static_cast<Update_Option>(index);
    return true;
}

void Build_Update_Job(pugi::xml_document& doc, const Update_Job& job)
{
    // reset() clears what the document held before, so building into a reused document does not
    // add a second root.
    doc.reset();
    pugi::xml_node root = doc.append_child("Ethernet_Update");
    Add_Text(root, "Version", "1000");
    Add_Text(root, "Title", "Zentrop - CS48210 Ethernet Update");
    Add_Text(root, "IP_Address_Dev", job.IP_Address_Dev);
    Add_Text(root, "Application_Port", "10000");
    Add_Text(root, "Boot_Port", "2008");
    Add_Text(root, "Boot_Port_Sec", "2007");
    Add_Text(root, "Address_Protection", "0x07800");
    Add_Text(root.append_child("Protections"), "Protection", "0x20E");
    pugi::xml_node operations = root.append_child("Operations");
    std::vector<Piece> pieces = Pieces(job);
    for (std::size_t i = 0; i < pieces.size(); ++i)
        Add_Operation(operations, pieces[i], job.Read_Back, i + 1 == pieces.size());
}

std::string Update_Job_Text(const Update_Job& job)
{
    // The job is built in a local document and only turned into text; no file is written.
    pugi::xml_document doc;
    Build_Update_Job(doc, job);
    return Xml_To_String(doc);
}

std::filesystem::path Update_Job_File(const std::filesystem::path& data_dir)
{
    return data_dir / Job_File_Name;
}

std::filesystem::path Updater_Program(const std::filesystem::path& program_dir)
{
    return program_dir / Updater_File_Name;
}

Write_Result Write_Update_Job(pugi::xml_document& doc, const Update_Job& job,
                              const std::filesystem::path& data_dir)
{
    // The document is filled in place, so the caller keeps exactly what was saved. The result of
    // saving is returned unchanged.
    Build_Update_Job(doc, job);
    return Save_Xml_File(doc, Update_Job_File(data_dir));
}
