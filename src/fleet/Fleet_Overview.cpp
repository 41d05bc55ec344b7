// The cells of the Fleet window's rows.
#include "fleet/Fleet_Overview.h"

#include <algorithm>
#include <limits>

#include "data_map/Data_Array_Map.h"
#include "data_map/Map_Text.h"
#include "fleet/Fleet_Texts.h"
#include "localisation/Lang_Text.h"
#include "localisation/Text_Fill.h"

namespace {

// The key of a value not known. As the largest double, it sorts after every known number in
// ascending order.
constexpr double Unknown = std::numeric_limits<double>::max();

const Certificate_Expiry* Earliest_End(const Fleet_Facts& facts)
{
    // The certificate with the fewest days left, i.e. the one that ends first. Among ties,
    // min_element keeps the first in the list.
    auto earliest = std::min_element(facts.certificates.begin(), facts.certificates.end(),
                                     [](const Certificate_Expiry& a, const Certificate_Expiry& b) {
                                         return a.days_left < b.days_left;
                                     });
    // With no certificates the result is null, which leaves the expiry cell empty and sorts it as
    // Unknown.
    return earliest == facts.certificates.end() ? nullptr : &*earliest;
}

std::string Day_Of(const std::string& not_after)
{
    // Keeps the text before the first space. Without a space, find gives npos and the whole text
    // is kept.
    return not_after.substr(0, not_after.find(' '));
}

std::string Expiry_Text(const Fleet_Facts& facts, const Text_Table& texts)
{
    const Certificate_Expiry* earliest = Earliest_End(facts);
    if (!earliest)
        return {};
    // Negative days mean the certificate has already ended, so only its day is shown. Zero days or
    // more show the day and the count.
    if (earliest->days_left < 0)
        return Fill_Text(texts[Fleet_Text::Expired_On], {Day_Of(earliest->not_after)});
    return Fill_Text(texts[Fleet_Text::Expires_In], {Day_Of(earliest->not_after), std::to_string(earliest->days_left)});
}

std::string Bin_Text(Bin_State state, const Text_Table& texts)
{
    switch (state) {
    case Bin_State::Current: return texts[Fleet_Text::Yes];
    case Bin_State::Differs: return texts[Fleet_Text::No];
    case Bin_State::Missing: return texts[Fleet_Text::Bin_Missing];
    // Not_Compiled, like any value outside the listed cases, falls through to "?".
    case Bin_State::Not_Compiled: break;
    }
    return "?";
}

std::string Check_Text(int exit_code, const Text_Table& texts)
{
    // -1 (not checked yet) and any other code give an empty cell.
    switch (exit_code) {
    case 0: return texts[Fleet_Text::Outcome_Passed];
    case 1: return texts[Fleet_Text::Outcome_Findings];
    case 2: return texts[Fleet_Text::Outcome_Not_Readable];
    }
    return {};
}

std::string Facts_Cell(const Fleet_Facts& facts, Fleet_Column column, const Text_Table& texts)
{
    switch (column) {
    case Fleet_Column::Device_Address: return Device_Address_Of(facts);
    // The three map counts go into a Finding_Counts so the shared summary text formats them.
    case Fleet_Column::Map_Findings: {
        Finding_Counts counts;
        counts.Errors = facts.map_errors;
        counts.Warnings = facts.map_warnings;
        counts.Notes = facts.map_notes;
        return Summary_Text(counts, texts);
    }
    case Fleet_Column::Tls_Expiry: return Expiry_Text(facts, texts);
    case Fleet_Column::Bin_Current: return Bin_Text(facts.bin, texts);
    case Fleet_Column::Last_Update:
        // Without a last update the time cell reads "never" and the changes cell stays empty, so
        // no misleading 0 is shown.
        return facts.last_update == Last_Update_State::None ? texts[Fleet_Text::Not_Yet] : facts.last_update_time;
    case Fleet_Column::Changes_Since:
        return facts.last_update == Last_Update_State::None ? std::string()
                                                             : std::to_string(facts.changes_since_update);
    // These two cells come from the row rather than its facts, and Cell_Text answers them before
    // calling this.
    case Fleet_Column::Configuration:
    case Fleet_Column::Check: break;
    }
    return {};
}

// "10.0.0.9" before "10.0.0.10": the address as the number it stands for.
double Address_Number(const std::string& dotted)
{
    double number = 0.0;
    unsigned octet = 0;
    for (char ch : dotted + ".") {
        if (ch == '.') {
            number = number * 256 + octet;
            octet = 0;
        } else {
            octet = octet * 10 + static_cast<unsigned>(ch - '0');
        }
    }
    return number;
}

double Facts_Number(const Fleet_Facts& facts, Fleet_Column column)
{
    switch (column) {
    case Fleet_Column::Device_Address: return Address_Number(Device_Address_Of(facts));
    // Weights that let errors outrank warnings, and warnings outrank notes: 1 error (1e6) sorts
    // after 999 warnings and 999 notes (999999). This holds while each count stays under 1000.
    case Fleet_Column::Map_Findings: return facts.map_errors * 1e6 + facts.map_warnings * 1e3 + facts.map_notes;
    case Fleet_Column::Tls_Expiry: {
        const Certificate_Expiry* earliest = Earliest_End(facts);
        return earliest ? static_cast<double>(earliest->days_left) : Unknown;
    }
    // Sorts by the enum's underlying value.
    case Fleet_Column::Bin_Current: return static_cast<double>(facts.bin);
    case Fleet_Column::Changes_Since:
        // -1 puts never-updated rows before those with zero changes.
        return facts.last_update == Last_Update_State::None ? -1.0 : static_cast<double>(facts.changes_since_update);
    // Configuration and Last_Update get 0, so their text alone orders them.
    default: return 0.0;
    }
}

} // namespace

std::vector<Fleet_Row> Fleet_Rows_Of(const std::filesystem::path& projects_dir)
{
    std::vector<Fleet_Row> rows;
    // Each configuration found is moved out of the temporary result into a row that is still
    // unchecked (-1) and has no facts.
    for (Fleet_Configuration& configuration : Find_Configurations({projects_dir}).found) {
        Fleet_Row row;
        row.configuration = std::move(configuration);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string Device_Address_Of(const Fleet_Facts& facts)
{
    // A non-empty last-update address wins over the parameters' address.
    return facts.last_update_address.empty() ? facts.iec61850_address : facts.last_update_address;
}

std::string Cell_Text(const Fleet_Row& row, Fleet_Column column, const Text_Table& texts)
{
    if (column == Fleet_Column::Configuration)
        return row.configuration.name;
    if (column == Fleet_Column::Check)
        return Check_Text(row.check_exit, texts);
    // Until a run has gathered facts, every fact column is blank.
    return row.has_facts ? Facts_Cell(row.facts, column, texts) : std::string();
}

Cell_Key Cell_Sort_Key(const Fleet_Row& row, Fleet_Column column, const Text_Table& texts)
{
    // Check sorts by exit code alone, with unchecked rows (-1) as Unknown so they come last. Its
    // text is left empty.
    if (column == Fleet_Column::Check)
        return {row.check_exit < 0 ? Unknown : static_cast<double>(row.check_exit), {}};
    // Rows without facts sort after all others in every fact column.
    if (!row.has_facts && column != Fleet_Column::Configuration)
        return {Unknown, {}};
    // For Configuration, rows without facts get 0 and sort by name. Otherwise the number decides
    // and the cell text breaks ties.
    return {row.has_facts ? Facts_Number(row.facts, column) : 0.0, Cell_Text(row, column, texts)};
}
