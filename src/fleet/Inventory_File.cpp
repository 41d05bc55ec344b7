// The inventory file: its reader, checking each field as the campaign will
// use it, and its writer.
#include "fleet/Inventory_File.h"

#include <map>

#include "exchange/Csv_Decoding.h"
#include "exchange/Csv_Reader.h"
#include "exchange/Csv_Writer.h"
#include "fleet/Fleet_Texts.h"
#include "localisation/Lang_Text.h"
#include "localisation/Text_Fill.h"
#include "platform/Whole_Number.h"
#include "update/Device_Address.h"

namespace {

std::string Trimmed(std::string_view text)
{
    // Only spaces and tabs are trimmed. A field of nothing but those gives "".
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

bool Is_Header(const std::vector<std::string_view>& fields)
{
    // The header must have exactly as many fields as there are columns, each equal to its column
    // name after trimming and in the same order.
    if (fields.size() != Inventory_Column_Count)
        return false;
    for (int i = 0; i < Inventory_Column_Count; ++i)
        if (Trimmed(fields[i]) != Inventory_Columns[i])
            return false;
    return true;
}

bool Is_Blank(const std::vector<std::string_view>& fields)
{
    // A record whose fields are all blank, or one with no fields, counts as blank and is skipped.
    for (std::string_view field : fields)
        if (!Trimmed(field).empty())
            return false;
    return true;
}

Inventory_Fault Fault(Inventory_Fault_Kind kind, int line, std::string value = {})
{
    Inventory_Fault fault;
    fault.Kind = kind;
    fault.Line = line;
    fault.Value = std::move(value);
    return fault;
}

// One record as a row, or the fault of its first wrong field.
Inventory_Fault Row_From(const std::vector<std::string_view>& fields, int line, Inventory_Row& row)
{
    // Fewer fields than columns are allowed. The missing values stay empty and take the defaults
    // below.
    if (fields.size() > Inventory_Column_Count)
        return Fault(Inventory_Fault_Kind::Too_Many_Fields, line);
    std::string values[Inventory_Column_Count];
    for (std::size_t i = 0; i < fields.size(); ++i)
        values[i] = i + 1 == Inventory_Column_Count ? std::string(fields[i]) : Trimmed(fields[i]);
    row.Line = line;
    row.Configuration = values[0];
    if (row.Configuration.empty())
        return Fault(Inventory_Fault_Kind::Missing_Configuration, line);
    // The address is stored in joined form, so the duplicate check compares addresses in one form.
    std::optional<Octet_Texts> octets = Split_Ip_Address(values[1]);
    if (!octets)
        return Fault(Inventory_Fault_Kind::Bad_Address, line, values[1]);
    row.Address = Join_Ip_Address(*octets);
    // An empty option takes the default. A written one must be a whole number from 0 to 2, and the
    // fault carries the text as written.
    std::optional<std::int32_t> option = values[2].empty() ? Inventory_Default_Option : Parse_Whole_Number(values[2]);
    if (!option || *option < 0 || *option > 2)
        return Fault(Inventory_Fault_Kind::Bad_Option, line, values[2]);
    row.Option = *option;
    std::optional<std::int32_t> wave = values[3].empty() ? Inventory_No_Wave : Parse_Whole_Number(values[3]);
    // An empty wave takes Inventory_No_Wave. A written wave must be a whole number above zero, so
    // "0" and "-1" are both refused.
    if (!wave || *wave < 0 || (*wave == 0 && !values[3].empty()))
        return Fault(Inventory_Fault_Kind::Bad_Wave, line, values[3]);
    row.Wave = *wave;
    row.Note = values[4];
    // A default Inventory_Fault is the "no fault" that the caller's if treats as success.
    return {};
}

Inventory_Read Refused(Inventory_Fault fault)
{
    Inventory_Read read;
    read.Fault = std::move(fault);
    return read;
}

} // namespace

Inventory_Read Read_Inventory(std::string_view bytes)
{
    // Bytes that do not decode refuse the whole file before any record is read.
    Csv_Decoded decoded = Decode_Csv_Bytes(bytes);
    Inventory_Fault csv_fault;
    csv_fault.Kind = Inventory_Fault_Kind::Csv;
    if (decoded.Fault) {
        csv_fault.Csv = decoded.Fault;
        return Refused(csv_fault);
    }
    const std::string_view text = decoded.Text();
    // The separator is detected from the text. The writer below always uses a comma.
    Csv_Reader reader(text, Detect_Csv_Separator(text));
    std::vector<std::string_view> fields;
    int line = 0;
    if (!reader.Next_Record(fields, line) || !Is_Header(fields)) {
        if (reader.Fault()) {
            csv_fault.Csv = reader.Fault();
            return Refused(csv_fault);
        }
        return Refused(Fault(Inventory_Fault_Kind::Bad_Header, 1));
    }
    Inventory_Read read;
    // Maps each address to the line it first appeared on.
    std::map<std::string, int> address_lines;
    while (reader.Next_Record(fields, line)) {
        if (Is_Blank(fields))
            continue;
        Inventory_Row row;
        // The first faulty row refuses the whole file, and no partial rows are returned.
        if (Inventory_Fault fault = Row_From(fields, line, row))
            return Refused(std::move(fault));
        auto [known, fresh] = address_lines.emplace(row.Address, line);
        if (!fresh) {
            Inventory_Fault fault = Fault(Inventory_Fault_Kind::Duplicate_Address, line, row.Address);
            fault.Other_Line = known->second;
            return Refused(std::move(fault));
        }
        read.Rows.push_back(std::move(row));
    }
    // Next_Record also returns false on a CSV fault, so the end of the loop does not by itself
    // mean the whole file was read.
    if (reader.Fault()) {
        csv_fault.Csv = reader.Fault();
        return Refused(csv_fault);
    }
    return read;
}

Outcome<Inventory_Read> Read_Inventory_File(const std::filesystem::path& file)
{
    Outcome<std::string> bytes = Read_Whole_File(file);
    // A read error is passed through unchanged.
    if (!bytes)
        return bytes.error();
    return Read_Inventory(*bytes);
}

std::string Inventory_Fault_Message(const Inventory_Fault& fault, const Text_Table& texts)
{
    using Kind = Inventory_Fault_Kind;
    const std::string line = std::to_string(fault.Line);
    switch (fault.Kind) {
    case Kind::None: return {};
    case Kind::Csv: return Csv_Fault_Message(fault.Csv, texts);
    case Kind::Bad_Header: return Fill_Text(texts[Fleet_Text::Inventory_Bad_Header], {line});
    case Kind::Too_Many_Fields: return Fill_Text(texts[Fleet_Text::Inventory_Too_Many_Fields], {line});
    case Kind::Missing_Configuration: return Fill_Text(texts[Fleet_Text::Inventory_No_Configuration], {line});
    case Kind::Bad_Address: return Fill_Text(texts[Fleet_Text::Inventory_Bad_Address], {line, fault.Value});
    case Kind::Bad_Option: return Fill_Text(texts[Fleet_Text::Inventory_Bad_Option], {line, fault.Value});
    case Kind::Bad_Wave: return Fill_Text(texts[Fleet_Text::Inventory_Bad_Wave], {line, fault.Value});
    case Kind::Duplicate_Address:
        return Fill_Text(texts[Fleet_Text::Inventory_Duplicate_Address],
                         {line, fault.Value, std::to_string(fault.Other_Line)});
    }
    // A kind outside the listed cases gives an empty message.
    return {};
}

std::string Inventory_Text(const std::vector<Inventory_Row>& rows)
{
    std::string out;
    // Records end in CRLF.
    auto end_record = [&out] { out.append("\r\n"); };
    // The header is written from the column names as they are, without CSV quoting.
    for (int i = 0; i < Inventory_Column_Count; ++i) {
        if (i > 0)
            out.push_back(',');
        out.append(Inventory_Columns[i]);
    }
    end_record();
    for (const Inventory_Row& row : rows) {
        // No wave is written as an empty field, which the reader maps back to Inventory_No_Wave.
        const std::string wave = row.Wave == Inventory_No_Wave ? std::string() : std::to_string(row.Wave);
        const std::string option = std::to_string(row.Option);
        const std::string_view fields[] = {row.Configuration, row.Address, option, wave, row.Note};
        for (std::size_t i = 0; i < std::size(fields); ++i) {
            if (i > 0)
                out.push_back(',');
            // Append_Csv_Field quotes a field where the comma separator requires it, so notes
            // containing commas survive a round trip.
            Append_Csv_Field(out, fields[i], ',');
        }
        end_record();
    }
    return out;
}

Write_Result Write_Inventory_File(const std::filesystem::path& file, const std::vector<Inventory_Row>& rows)
{
    // The whole text is built first and handed over in one call.
    return Write_File_Atomic(file, Inventory_Text(rows));
}
