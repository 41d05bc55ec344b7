// Rendering the listings and changes for the command line.
#include "images/Image_Report.h"

#include "platform/Json_Output.h"

namespace {

std::string Source_Text(const Image_Source& source)
{
    return source.folder.string() + (source.compiled ? " (compiled in memory)" : "");
}

std::string Group_Count(const std::vector<Listed_Record>& records, const std::string& group)
{
    // Counts records whose group matches exactly, and uses the singular group name only for a
    // count of one: 1 read rule, 0 write rules, 3 variables.
    std::size_t count = 0;
    for (const Listed_Record& record : records)
        count += record.group == group ? 1 : 0;
    return std::to_string(count) + " " + (count == 1 ? Group_Singular(group) : group);
}

std::string Field_Line(const Listed_Field& field)
{
    // Each field is indented two spaces under its record's title. Texts are quoted from their
    // shown form, so a summarised text appears unquoted around its own quoted head.
    return "  " + field.name + ": " + (field.text ? Quoted_Text(field.shown) : field.shown) + "\n";
}

Json Record_Json(const Listed_Record& record)
{
    // JSON takes each field's key and whole value rather than the shown summary; a secret's value
    // is only its set-or-not state, so the secret itself is not written.
    Json fields = Json::object();
    for (const Listed_Field& field : record.fields)
        fields[field.key] = field.value;
    return {{"group", record.group}, {"number", record.number}, {"title", record.Title()},
            {"label", record.label}, {"fields", std::move(fields)}};
}

Json Source_Json(const Image_Source& source)
{
    return {{"folder", source.folder.string()},
            {"compiled", source.compiled},
            {"bank1_bytes", source.images.Bank1.size()},
            {"bank2_bytes", source.images.Bank2.size()}};
}

// Each record or change on a line of its own.
const Json_Layout Inspect_Layout{.breaks = {{"/records", "", "\n", true}, {"/records/*", "\n  "}}};
const Json_Layout Diff_Layout{.breaks = {{"/changes", "", "\n"}, {"/changes/*", "\n  "}}};

} // namespace

std::string Inspect_Text(const Image_Source& source, const std::vector<Listed_Record>& records)
{
    std::string text = "images of " + Source_Text(source) + ": bank1.bin " + std::to_string(source.images.Bank1.size())
                       + " bytes, bank2.bin " + std::to_string(source.images.Bank2.size()) + " bytes\n";
    for (const Listed_Record& record : records) {
        text += record.Title() + ":\n";
        for (const Listed_Field& field : record.fields)
            text += Field_Line(field);
    }
    std::string rules = Group_Count(records, "read rules") + ", " + Group_Count(records, "write rules");
    // Group_Count starts with the decimal count, so its first character is 0 only when no rule is
    // open; 10 open rules start with 1.
    if (std::string open = Group_Count(records, "rules"); open[0] != '0')
        rules += ", " + open + " of either kind";
    return text + "summary: " + rules + ", " + Group_Count(records, "variables") + ", "
           + Group_Count(records, "known certificates") + "; checksum verified\n";
}

std::string Inspect_Json(const Image_Source& source, const std::vector<Listed_Record>& records)
{
    Json listed = Json::array();
    for (const Listed_Record& record : records)
        listed.push_back(Record_Json(record));
    return Json_Report({{"source", Source_Json(source)}, {"records", std::move(listed)}}, Inspect_Layout);
}

std::string Change_Count_Text(std::size_t count)
{
    return count == 0 ? "no changes" : count == 1 ? "1 change" : std::to_string(count) + " changes";
}

bool Same_Images(const Image_Source& a, const Image_Source& b)
{
    // Compares the bytes of both banks, independent of any change list.
    return a.images.Bank1 == b.images.Bank1 && a.images.Bank2 == b.images.Bank2;
}

std::string Diff_Text(const Image_Source& a, const Image_Source& b, const std::vector<Image_Change>& changes)
{
    std::string text;
    for (const Image_Change& change : changes)
        text += change.Line() + "\n";
    // Identity is decided by the bytes, not by the change list; otherwise the closing line counts
    // every change, each group's count line included.
    if (Same_Images(a, b))
        return text + "no changes: " + Source_Text(a) + " and " + Source_Text(b) + " give identical images\n";
    return text + Change_Count_Text(changes.size()) + " from " + Source_Text(a) + " to " + Source_Text(b) + "\n";
}

std::string Diff_Json(const Image_Source& a, const Image_Source& b, const std::vector<Image_Change>& changes)
{
    Json listed = Json::array();
    for (const Image_Change& c : changes)
        listed.push_back({{"record", c.record}, {"field", c.field}, {"from", c.from}, {"to", c.to}, {"line", c.Line()}});
    // The JSON carries the same change parts plus the ready-made line, and the identical flag
    // comes from the byte comparison.
    return Json_Report({{"a", Source_Json(a)}, {"b", Source_Json(b)}, {"identical", Same_Images(a, b)},
                        {"changes", std::move(listed)}},
                       Diff_Layout);
}
