// Rendering the listings and changes for the command line.
#include "images/Image_Report.h"

#include "platform/Json_Text.h"

namespace {

std::string Source_Text(const Image_Source& source)
{
    return source.folder.string() + (source.compiled ? " (compiled in memory)" : "");
}

std::string Group_Count(const std::vector<Listed_Record>& records, const std::string& group)
{
    std::size_t count = 0;
    for (const Listed_Record& record : records)
        count += record.group == group ? 1 : 0;
    return std::to_string(count) + " " + (count == 1 ? Group_Singular(group) : group);
}

std::string Field_Line(const Listed_Field& field)
{
    return "  " + field.name + ": " + (field.text ? Quoted_Text(field.shown) : field.shown) + "\n";
}

std::string Record_Json(const Listed_Record& record)
{
    std::string json = "{\"group\": " + Json_String(record.group) + ", \"number\": " + std::to_string(record.number)
                       + ", \"title\": " + Json_String(record.Title()) + ", \"label\": " + Json_String(record.label)
                       + ", \"fields\": {";
    for (std::size_t i = 0; i < record.fields.size(); ++i)
        json += (i ? ", " : "") + Json_String(record.fields[i].key) + ": " + Json_String(record.fields[i].value);
    return json + "}}";
}

std::string Source_Json(const Image_Source& source)
{
    return "{\"folder\": " + Json_String(source.folder.string()) + ", \"compiled\": "
           + (source.compiled ? "true" : "false") + ", \"bank1_bytes\": " + std::to_string(source.images.Bank1.size())
           + ", \"bank2_bytes\": " + std::to_string(source.images.Bank2.size()) + "}";
}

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
    if (std::string open = Group_Count(records, "rules"); open[0] != '0')
        rules += ", " + open + " of either kind";
    return text + "summary: " + rules + ", " + Group_Count(records, "variables") + ", "
           + Group_Count(records, "known certificates") + "; checksum verified\n";
}

std::string Inspect_Json(const Image_Source& source, const std::vector<Listed_Record>& records)
{
    std::string json = "{\"source\": " + Source_Json(source) + ", \"records\": [";
    for (std::size_t i = 0; i < records.size(); ++i)
        json += (i ? ",\n  " : "\n  ") + Record_Json(records[i]);
    return json + "\n]}\n";
}

std::string Change_Count_Text(std::size_t count)
{
    return count == 0 ? "no changes" : count == 1 ? "1 change" : std::to_string(count) + " changes";
}

bool Same_Images(const Image_Source& a, const Image_Source& b)
{
    return a.images.Bank1 == b.images.Bank1 && a.images.Bank2 == b.images.Bank2;
}

std::string Diff_Text(const Image_Source& a, const Image_Source& b, const std::vector<Image_Change>& changes)
{
    std::string text;
    for (const Image_Change& change : changes)
        text += change.Line() + "\n";
    if (Same_Images(a, b))
        return text + "no changes: " + Source_Text(a) + " and " + Source_Text(b) + " give identical images\n";
    return text + Change_Count_Text(changes.size()) + " from " + Source_Text(a) + " to " + Source_Text(b) + "\n";
}

std::string Diff_Json(const Image_Source& a, const Image_Source& b, const std::vector<Image_Change>& changes)
{
    std::string json = "{\"a\": " + Source_Json(a) + ", \"b\": " + Source_Json(b)
                       + ", \"identical\": " + (Same_Images(a, b) ? "true" : "false") + ", \"changes\": [";
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const Image_Change& c = changes[i];
        json += (i ? ",\n  " : "\n  ") + std::string("{\"record\": ") + Json_String(c.record)
                + ", \"field\": " + Json_String(c.field) + ", \"from\": " + Json_String(c.from)
                + ", \"to\": " + Json_String(c.to) + ", \"line\": " + Json_String(c.Line()) + "}";
    }
    return json + (changes.empty() ? "]}\n" : "\n]}\n");
}
