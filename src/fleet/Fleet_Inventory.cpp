// The first inventory of a fleet.
#include "fleet/Fleet_Inventory.h"

#include "fleet/Fleet_Texts.h"
#include "images/Last_Update.h"
#include "localisation/Lang_Text.h"
#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Keys.h"
#include "state/Active_Configuration.h"
#include "update/Device_Address.h"

namespace {

// The IEC 61850 address as Set Communication shows it, or "" when it is not one.
std::string Parameters_Address(const std::filesystem::path& folder)
{
    // When the parameter file of the folder does not load, the configuration has no parameter
    // address and the caller notes that it has none.
    const ParGen_Read_Result read = Read_ParGen_File(Configuration_Files_In(folder).ParGen);
    if (!read.load.ok())
        return {};
    // The four octets are separate parameters, each looked up by its key, so they are gathered
    // here before being checked as one address.
    const Octet_Texts octets = {read.values[ParGen_Index("IEC61850_Server_IP1")],
                                read.values[ParGen_Index("IEC61850_Server_IP2")],
                                read.values[ParGen_Index("IEC61850_Server_IP3")],
                                read.values[ParGen_Index("IEC61850_Server_IP4")]};
    // Joining the octets and splitting them again checks them as one dotted address. A refused
    // address gives "", and an accepted one is returned in the joined form of the checked octets.
    std::optional<Octet_Texts> checked = Split_Ip_Address(Join_Ip_Address(octets));
    return checked ? Join_Ip_Address(*checked) : std::string();
}

std::string Last_Update_Address(const std::filesystem::path& folder)
{
    // With no update recorded (state None) there is no address to take, and the caller falls back
    // to the parameters.
    const Changes_Since_Update since = Changes_Since_Last_Update(folder);
    if (since.state == Changes_Since_Update::State::None)
        return {};
    // A recorded address that does not split as a dotted address counts as none, so a malformed
    // record also falls back to the parameters.
    std::optional<Octet_Texts> checked = Split_Ip_Address(since.update.Device_Address);
    return checked ? Join_Ip_Address(*checked) : std::string();
}

} // namespace

std::vector<Inventory_Row> Inventory_From(const std::vector<Fleet_Configuration>& configurations,
                                          const Text_Table& texts)
{
    std::vector<Inventory_Row> rows;
    for (const Fleet_Configuration& configuration : configurations) {
        Inventory_Row row;
        row.Configuration = configuration.name;
        // The last update's address is preferred. Its note stands unless that address turns out
        // empty.
        row.Address = Last_Update_Address(configuration.folder);
        row.Note = texts[Fleet_Text::Inventory_From_Last_Update];
        if (row.Address.empty()) {
            // Fallback to the parameters' address. If that is empty too, the row keeps an empty
            // address and the note says it has none.
            row.Address = Parameters_Address(configuration.folder);
            row.Note = texts[row.Address.empty() ? Fleet_Text::Inventory_No_Address
                                                 : Fleet_Text::Inventory_From_Parameters];
        }
        rows.push_back(std::move(row));
    }
    return rows;
}
