// Gathering the facts of one configuration for the fleet findings.
#include "fleet/Fleet_Facts.h"

#include <algorithm>
#include <ctime>

#include "compiler/Bank_Images.h"
#include "data_map/Map_Sources.h"
#include "images/Last_Update.h"
#include "images/Par_Block_Fields.h"
#include "parameters/ParGen_File.h"
#include "platform/Atomic_File.h"
#include "state/Active_Configuration.h"
#include "tls_check/Tls_Sources.h"

namespace {

constexpr double Milliseconds_Per_Second = 1000.0;
constexpr std::int64_t Seconds_Per_Day = 86400;

// Looks the key up in the block's field list. A key not listed there gives "".
std::string Par_Value(const Par_Block& block, std::string_view key)
{
    for (const Par_Field& field : Par_Block_Fields())
        if (field.key == key)
            return Par_Field_Value(block, field);
    return {};
}

// A rule polls its slave on its own when it has a Poll Time and is not sent
// only on a change or on a command.
double Requests_Per_Second(const Modbus_Rule& rule)
{
    // PollTime is in milliseconds. 0, or a rule flagged OnChange or OnCMD, adds nothing; PollTime
    // 200 gives 1000 / 200 = 5 requests per second.
    if (rule.PollTime == 0 || (rule.Flags & (Rule_Flag_OnChange | Rule_Flag_OnCMD)) != 0)
        return 0.0;
    return Milliseconds_Per_Second / rule.PollTime;
}

std::vector<Polled_Slave> Slaves_Of(const std::vector<Modbus_Rule>& rules)
{
    std::vector<Polled_Slave> slaves;
    for (const Modbus_Rule& rule : rules) {
        Polled_Slave slave{Dotted_Address(rule.Server_Address), rule.Port, rule.Slave_ID, 0.0};
        auto same = std::find_if(slaves.begin(), slaves.end(), [&](const Polled_Slave& known) {
            return known.address == slave.address && known.port == slave.port && known.slave_id == slave.slave_id;
        });
        if (same == slaves.end())
            same = slaves.insert(slaves.end(), slave);
        same->requests_per_second += Requests_Per_Second(rule);
    }
    return slaves;
}

// "2027-01-10 12:00:00 UTC" as seconds since the epoch; -1 when it does not read so.
std::int64_t Utc_Seconds(const std::string& text)
{
    std::tm time{};
    // All six numbers must be read. The trailing " UTC" is ignored. tm starts zeroed, so the
    // fields not read stay 0.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &time.tm_year, &time.tm_mon, &time.tm_mday, &time.tm_hour,
                    &time.tm_min, &time.tm_sec) != 6)
        return -1;
    time.tm_year -= 1900;
    time.tm_mon -= 1;
    // tm counts years from 1900 and months from 0. timegm reads the fields as UTC, not local time.
    return static_cast<std::int64_t>(timegm(&time));
}

std::string Block_Name(const Tls_Source& source)
{
    switch (source.block) {
    case Tls_Block::Server_Certificate: return "server certificate";
    case Tls_Block::Root_Certificate: return "root certificate";
    // Known certificates are told apart by their row number; the key has no row in its name.
    case Tls_Block::Known_Certificate: return "known certificate " + std::to_string(source.row);
    case Tls_Block::Key: break;
    }
    return "key";
}

void Gather_Certificates(const std::filesystem::path& conf_dir, std::time_t now, Fleet_Facts& facts)
{
    const Configuration_Files files = Configuration_Files_In(conf_dir);
    // Known rows are used only when that file reads. Otherwise `inputs.known` stays as
    // Tls_Inputs_From left it.
    Tls_Inputs inputs = Tls_Inputs_From(Read_ParGen_File(files.ParGen).values);
    if (Outcome<std::vector<Tls_Known_Row>> known = Read_Known_Rows(files.TLS_Known_Cert))
        inputs.known = std::move(*known);
    const Tls_Inspection inspection = Inspect_Tls(inputs, now);
    for (const Tls_Block_Info& block : inspection.blocks) {
        // Only blocks that hold a certificate give facts. The server fingerprint is kept even when
        // its end date does not parse, because that check comes after.
        if (block.state != Tls_Block_Info::State::Certificate)
            continue;
        if (block.source.block == Tls_Block::Server_Certificate)
            facts.server_certificate = block.cert.fingerprint;
        const std::int64_t end = Utc_Seconds(block.cert.not_after);
        if (end < 0)
            continue;
        const std::int64_t left = end - static_cast<std::int64_t>(now);
        // Days are rounded toward negative infinity, so any time past the end is negative. 86399 s
        // left gives 0, -1 s gives -1, and -90000 s gives -((90000 + 86399) / 86400) = -2.
        const std::int64_t days = left >= 0 ? left / Seconds_Per_Day : -((-left + Seconds_Per_Day - 1) / Seconds_Per_Day);
        facts.certificates.push_back({Block_Name(block.source), block.cert.not_after, days});
    }
}

// A file that cannot be read is treated the same as an empty one.
std::string File_Bytes_Or_Empty(const std::filesystem::path& file)
{
    Outcome<std::string> bytes = Read_Whole_File(file);
    return bytes ? std::move(*bytes) : std::string();
}

bool Same_Bytes(const std::vector<std::uint8_t>& image, const std::string& file)
{
    // Sizes are compared first. Each char is compared as an unsigned byte so that bytes above 127
    // match.
    return image.size() == file.size() && std::equal(image.begin(), image.end(), file.begin(),
                                                      [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
}

Bin_State State_Of_Bin(const std::filesystem::path& conf_dir, const Bank_Images* compiled)
{
    const std::filesystem::path bin = Bank_Folder(conf_dir);
    const std::string bank1 = File_Bytes_Or_Empty(bin / Bank1_File_Name);
    const std::string bank2 = File_Bytes_Or_Empty(bin / Bank2_File_Name);
    // Missing only when both bank files are empty or unreadable. With just one present, the pair
    // is compared, and the result is Differs unless the compiled image for the absent one is also
    // empty.
    if (bank1.empty() && bank2.empty())
        return Bin_State::Missing;
    // Without a compile there is nothing to compare against, whatever "bin" holds.
    if (!compiled)
        return Bin_State::Not_Compiled;
    return Same_Bytes(compiled->Bank1, bank1) && Same_Bytes(compiled->Bank2, bank2) ? Bin_State::Current
                                                                                    : Bin_State::Differs;
}

void Gather_Last_Update(const std::filesystem::path& conf_dir, Fleet_Facts& facts)
{
    const Changes_Since_Update since = Changes_Since_Last_Update(conf_dir);
    // With no last update, the defaults stay: state None, no address, no time, zero changes.
    if (since.state == Changes_Since_Update::State::None)
        return;
    facts.last_update_address = since.update.Device_Address;
    facts.last_update_time = since.update.Time;
    facts.changes_since_update = since.changes.size();
    // Same only when the images were compared and nothing changed. Any other state with an update
    // counts as Differs, even with zero changes listed.
    const bool same = since.state == Changes_Since_Update::State::Compared && since.changes.empty();
    facts.last_update = same ? Last_Update_State::Same : Last_Update_State::Differs;
}

void Gather_Map_Counts(const std::filesystem::path& conf_dir, Fleet_Facts& facts)
{
    Map_Sources sources;
    // Any load problem leaves all three counts at 0.
    if (!Load_Map_Sources(Configuration_Files_In(conf_dir), sources).empty())
        return;
    const Finding_Counts counts = Map_Of(sources).Counts();
    facts.map_errors = counts.Errors;
    facts.map_warnings = counts.Warnings;
    facts.map_notes = counts.Notes;
}

} // namespace

std::string Dotted_Address(std::uint32_t address)
{
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "."
           + std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

Fleet_Facts Gather_Fleet_Facts(const std::string& name, const std::filesystem::path& conf_dir, std::time_t now,
                               bool with_map_counts)
{
    Fleet_Facts facts;
    facts.name = name;
    Bank_Images images;
    Compiler_Records records;
    // The records are filled by the build and read only when it succeeds.
    facts.compiles = static_cast<bool>(Build_Bank_Images(Configuration_Files_In(conf_dir), images, records));
    if (facts.compiles) {
        facts.iec61850_address = Par_Value(records.Block, "IEC61850_Server_IP");
        facts.modbus_address = Par_Value(records.Block, "Modbus_TCP_Master_IP");
        facts.slaves = Slaves_Of(records.Rule_Table);
    }
    if (with_map_counts)
        Gather_Map_Counts(conf_dir, facts);
    Gather_Certificates(conf_dir, now, facts);
    // The images are offered for comparison only after a successful build, so a failed compile
    // with files in "bin" yields Not_Compiled.
    facts.bin = State_Of_Bin(conf_dir, facts.compiles ? &images : nullptr);
    Gather_Last_Update(conf_dir, facts);
    return facts;
}
