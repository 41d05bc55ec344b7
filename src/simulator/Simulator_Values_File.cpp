// Reading a values file (see the header for its form).
#include "simulator/Simulator_Values_File.h"

#include <algorithm>
#include <cctype>

#include "exchange/Csv_Decoding.h"
#include "exchange/Csv_Reader.h"
#include "localisation/Lang_Text.h"
#include "localisation/Text_Fill.h"
#include "platform/Atomic_File.h"
#include "platform/Whole_Number.h"
#include "simulator/Simulator_Texts.h"

namespace {

// Reads a values file: the bytes are decoded as CSV, the separator is detected from the decoded
// text, and each record that Skipped_Line lets through becomes a Point_Setting via Setting_Of.
// Setting_Of checks a record's fields in order (count, slave, table, address, value) against the
// plan and fills a fault text at the first mismatch. Read_Point_Settings stops at that first fault
// and returns it with the file name and the reader's line number. Decoding and reader faults are
// reported with the file name too, and Read_Point_Settings_File only adds reading the whole file
// first.
constexpr std::size_t Fields_Per_Line = 4;

std::string Trim(std::string_view text)
{
    // The cast to unsigned char keeps bytes above 127 from reaching std::isspace as negative
    // values.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return std::string(text);
}

std::optional<Sim_Table> Table_Named(const std::string& name)
{
    std::string upper = name;
    // Upper-cases the name first, so a lower-case spelling matches an upper-case abbreviation. The
    // loop tries every table from 0 to Sim_Table_Count - 1.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (int table = 0; table < Sim_Table_Count; ++table)
        if (upper == Table_Abbreviation(static_cast<Sim_Table>(table)))
            return static_cast<Sim_Table>(table);
    return std::nullopt;
}

// "ADDRESS:PORT:ID" as a slave of the plan; the fault's text otherwise.
const Slave_Plan* Slave_Named(const std::string& text, const Simulator_Plan& plan, const Text_Table& texts,
                              std::string& fault)
{
    const std::size_t id_colon = text.rfind(':');
    // An id_colon of 0 is refused before id_colon - 1 is taken. A text with fewer than two colons
    // also leaves port_colon at npos and gets the form fault.
    const std::size_t port_colon = id_colon == std::string::npos || id_colon == 0 ? std::string::npos
                                                                                    : text.rfind(':', id_colon - 1);
    if (port_colon == std::string::npos) {
        fault = Fill_Text(texts[Simulator_Text::Values_Slave_Form], {text});
        return nullptr;
    }
    const Slave_Key key{text.substr(0, port_colon),
                        Number_Or_Minus_One(std::string_view(text).substr(port_colon + 1, id_colon - port_colon - 1)),
                        Number_Or_Minus_One(std::string_view(text).substr(id_colon + 1))};
    // The key must equal a plan slave's key exactly. The returned pointer points into plan.Slaves,
    // so it is only valid while the plan lives.
    for (const Slave_Plan& slave : plan.Slaves)
        if (slave.Key == key)
            return &slave;
    fault = Fill_Text(texts[Simulator_Text::Values_Slave_Unknown], {text});
    return nullptr;
}

std::optional<Point_Pattern> Pattern_Of(const std::string& text, Sim_Table table)
{
    if (auto kind = Pattern_Named(text))
        return Point_Pattern{*kind, 0};
    // The fallback -100000 lies below both lower bounds, so text that is neither a pattern name
    // nor a number is refused.
    const int value = Number_Or(text, -100000);
    const int highest = Bit_Table(table) ? 1 : 65535;
    const int lowest = Bit_Table(table) ? 0 : -32768;
    if (value < lowest || value > highest)
        return std::nullopt;
    // Negative register values wrap to their 16-bit two's complement, so -1 is stored as 65535 and
    // -32768 as 32768.
    return Point_Pattern{Pattern_Kind::Fixed, static_cast<std::uint16_t>(value)};
}

// One line's setting; the fault's text otherwise.
std::optional<Point_Setting> Setting_Of(const std::vector<std::string_view>& fields, const Simulator_Plan& plan,
                                        const Text_Table& texts, std::string& fault)
{
    if (fields.size() != Fields_Per_Line) {
        fault = texts[Simulator_Text::Values_Fields];
        return std::nullopt;
    }
    // On failure Slave_Named has already filled the fault, so it is returned unchanged.
    const Slave_Plan* slave = Slave_Named(Trim(fields[0]), plan, texts, fault);
    if (slave == nullptr)
        return std::nullopt;
    Point_Setting setting;
    setting.Slave = slave->Key;
    const auto table = Table_Named(Trim(fields[1]));
    if (!table) {
        fault = Fill_Text(texts[Simulator_Text::Values_Table], {Trim(fields[1])});
        return std::nullopt;
    }
    setting.Table = *table;
    setting.Address = Number_Or_Minus_One(Trim(fields[2]));
    // Asks for a single point at the address. An unparsable address goes through the same check.
    if (!slave->Serves(setting.Table, setting.Address, 1)) {
        // Quotes the address as the user typed it, trimmed, after the table's abbreviation.
        fault = Fill_Text(texts[Simulator_Text::Values_Not_Served],
                          {std::string(Table_Abbreviation(setting.Table)) + " " + Trim(fields[2]),
                           Slave_Key_Text(slave->Key)});
        return std::nullopt;
    }
    const auto pattern = Pattern_Of(Trim(fields[3]), setting.Table);
    if (!pattern) {
        fault = Fill_Text(texts[Simulator_Text::Values_Value], {Trim(fields[3])});
        return std::nullopt;
    }
    setting.Pattern = *pattern;
    return setting;
}

bool Skipped_Line(const std::vector<std::string_view>& fields, bool first)
{
    // A blank line comes back from the reader as one empty field.
    if (fields.size() == 1 && Trim(fields[0]).empty())
        return true;
    const std::string head = Trim(fields[0]);
    if (!head.empty() && head[0] == '#')
        return true;
    std::string lower = head;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The header test applies only to the very first record. A "slave" line after a comment or
    // blank line is parsed as data and fails.
    return first && lower == "slave";
}

}   // namespace

Outcome<std::vector<Point_Setting>> Read_Point_Settings(std::string_view bytes, const std::string& name,
                                                        const Simulator_Plan& plan, const Text_Table& texts)
{
    const Csv_Decoded decoded = Decode_Csv_Bytes(bytes);
    // Decoding faults are reported before any line is read.
    if (decoded.Fault)
        return Error{name + ": " + Csv_Fault_Message(decoded.Fault, texts)};
    Csv_Reader reader(decoded.Text(), Detect_Csv_Separator(decoded.Text()));
    std::vector<Point_Setting> settings;
    std::vector<std::string_view> fields;
    int line = 0;
    bool first = true;
    while (reader.Next_Record(fields, line)) {
        if (!Skipped_Line(fields, first)) {
            std::string fault;
            auto setting = Setting_Of(fields, plan, texts, fault);
            if (!setting)
                return Error{Fill_Text(texts[Simulator_Text::Values_Fault], {name, std::to_string(line), fault})};
            settings.push_back(std::move(*setting));
        }
        // Cleared after every record, skipped or not, so only the first record can be a header.
        first = false;
    }
    // Checked after the loop because Next_Record returning false may mean a reader fault rather
    // than the end of the text.
    if (reader.Fault())
        return Error{name + ": " + Csv_Fault_Message(reader.Fault(), texts)};
    return settings;
}

Outcome<std::vector<Point_Setting>> Read_Point_Settings_File(const std::filesystem::path& file,
                                                             const Simulator_Plan& plan, const Text_Table& texts)
{
    Outcome<std::string> bytes = Read_Whole_File(file);
    if (!bytes)
        return Error{file.string() + ": " + bytes.error().message};
    return Read_Point_Settings(*bytes, file.string(), plan, texts);
}
