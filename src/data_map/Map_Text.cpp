// Sentences of the data array map from the text table.
#include "data_map/Map_Text.h"

#include "localisation/Lang_Text.h"
#include "localisation/Text_Fill.h"

namespace {

// The bit within its byte.
std::int64_t Bit_Of(std::int64_t bit)
{
    // Bit 243 lies in byte 30 at bit 3: 243 - 30 × 8.
    return bit - Byte_Of_Bit(bit) * 8;
}

std::string N(std::int64_t value)
{
    return std::to_string(value);
}

// Joins the grid row numbers of a finding's rows from index `from` on, separated by ", ".
std::string Row_Numbers(const Data_Array_Map& map, const Map_Finding& finding, std::size_t from)
{
    std::string numbers;
    for (std::size_t i = from; i < finding.Rows_Count; ++i)
        numbers += (numbers.empty() ? "" : ", ") + N(map.Row_Of(finding, i).Row);
    return numbers;
}

// "read rule 5" or "read rules 5, 6": the rules that touch a partly covered variable.
std::string Covering_Rules(const Data_Array_Map& map, const Map_Finding& finding, const Text_Table& texts)
{
    const bool read = finding.Cover_Lane == Map_Lane::Read;
    // Two rows means the variable plus exactly one rule, so the singular pattern is chosen.
    // Row_Numbers then starts at 1 to skip the variable.
    const bool one = finding.Rows_Count == 2;
    const int pattern = one ? (read ? Data_Map_Text::Row_Read : Data_Map_Text::Row_Write)
                            : (read ? Data_Map_Text::Rows_Read : Data_Map_Text::Rows_Write);
    return Fill_Text(texts[pattern], {Row_Numbers(map, finding, 1)});
}

std::string Sentence(const Data_Array_Map& map, const Map_Finding& finding, const Text_Table& texts)
{
    // Every sentence starts from the finding's first row. For partly covered findings that row is
    // the variable.
    const Footprint& first = map.Row_Of(finding);
    const std::string range = Range_Text(finding.Bits, texts);
    switch (finding.Kind) {
    case Finding_Kind::Outside_Array:
        // A row with no place gets no range in its sentence. A placed row names the bits that run
        // past the array.
        if (!first.Placed())
            return Fill_Text(texts[Data_Map_Text::No_Place], {Row_Text(first, texts)});
        return Fill_Text(texts[Data_Map_Text::Past_End], {Row_Text(first, texts), range});
    case Finding_Kind::Read_Overlap:
    case Finding_Kind::Variable_Overlap: {
        const int pattern =
            finding.Kind == Finding_Kind::Read_Overlap ? Data_Map_Text::Read_Overlap : Data_Map_Text::Variable_Overlap;
        // Overlap sentences name only the first two rows of the finding.
        return Fill_Text(texts[pattern], {N(first.Row), N(map.Row_Of(finding, 1).Row), range});
    }
    case Finding_Kind::Not_Connected:
        return Fill_Text(texts[Data_Map_Text::Not_Connected], {Row_Text(first, texts), range});
    case Finding_Kind::Partly_Covered: {
        const int pattern =
            finding.Cover_Lane == Map_Lane::Read ? Data_Map_Text::Partly_Filled : Data_Map_Text::Partly_Drained;
        return Fill_Text(texts[pattern], {Row_Text(first, texts), range, Covering_Rules(map, finding, texts)});
    }
    case Finding_Kind::Unused_Rule:
        return Fill_Text(texts[Data_Map_Text::Unused_Rule], {Row_Text(first, texts), range});
    }
    // Reached only for a kind outside the switch; it gives an empty sentence.
    return {};
}

}   // namespace

std::string Range_Text(Bit_Range bits, const Text_Table& texts)
{
    const std::int64_t first_byte = Byte_Of_Bit(bits.First), last_byte = Byte_Of_Bit(bits.Last);
    const std::int64_t first_bit = Bit_Of(bits.First), last_bit = Bit_Of(bits.Last);
    // Whole bytes give the shortest wording. Bits 160-191 read as bytes 20-23, and 160-167 as byte
    // 20.
    if (first_bit == 0 && last_bit == 7) {
        if (first_byte == last_byte)
            return Fill_Text(texts[Data_Map_Text::Range_Byte], {N(first_byte)});
        return Fill_Text(texts[Data_Map_Text::Range_Bytes], {N(first_byte), N(last_byte)});
    }
    // Inside one byte, bits 243-243 read as bit 3 of byte 30.
    if (first_byte == last_byte) {
        if (first_bit == last_bit)
            return Fill_Text(texts[Data_Map_Text::Range_Bit], {N(first_byte), N(first_bit)});
        return Fill_Text(texts[Data_Map_Text::Range_Bits_In_Byte], {N(first_byte), N(first_bit), N(last_bit)});
    }
    // A range crossing a byte boundary off whole bytes uses byte.bit pairs. Bits 164-171 give byte
    // 20 bit 4 to byte 21 bit 3.
    return Fill_Text(texts[Data_Map_Text::Range_Bits], {N(first_byte), N(first_bit), N(last_byte), N(last_bit)});
}

std::string Row_Text(const Footprint& footprint, const Text_Table& texts)
{
    const int pattern = footprint.Lane == Map_Lane::Read    ? Data_Map_Text::Row_Read
                        : footprint.Lane == Map_Lane::Write ? Data_Map_Text::Row_Write
                                                            : Data_Map_Text::Row_Variable;
    return Fill_Text(texts[pattern], {N(footprint.Row)});
}

std::string Lane_Text(Map_Lane lane, const Text_Table& texts)
{
    return texts[lane == Map_Lane::Read    ? Data_Map_Text::Lane_Read
                 : lane == Map_Lane::Write ? Data_Map_Text::Lane_Write
                                           : Data_Map_Text::Lane_Variables];
}

std::string Severity_Text(Severity severity, const Text_Table& texts)
{
    return texts[severity == Severity::Error     ? Data_Map_Text::Severity_Error
                 : severity == Severity::Warning ? Data_Map_Text::Severity_Warning
                                                 : Data_Map_Text::Severity_Note];
}

std::string Finding_Text(const Data_Array_Map& map, const Map_Finding& finding, const Text_Table& texts)
{
    std::string names;
    // Collects the labels of all the finding's rows. Empty labels are skipped, and the brackets
    // are left off when no label remains.
    for (std::size_t index : map.Rows_Of(finding))
        if (const std::string_view label = map.Footprints[index].Label; !label.empty())
            names += (names.empty() ? "" : ", ") + std::string(label);
    std::string text = Sentence(map, finding, texts);
    return names.empty() ? text : text + " (" + names + ")";
}

std::string Finding_Line(const Data_Array_Map& map, const Map_Finding& finding, const Text_Table& texts)
{
    return Severity_Text(Severity_Of(finding.Kind), texts) + ": " + Finding_Text(map, finding, texts);
}

std::string Summary_Text(const Finding_Counts& counts, const Text_Table& texts)
{
    return Fill_Text(texts[Data_Map_Text::Summary], {N(counts.Errors), N(counts.Warnings), N(counts.Notes)});
}

std::string Byte_Text(const Data_Array_Map& map, int byte, const Text_Table& texts)
{
    std::string text = Fill_Text(texts[Data_Map_Text::Hover_Byte], {N(byte)});
    // Each row is listed with its whole range, not only the part inside the hovered byte.
    const std::vector<std::size_t> rows = map.Rows_At_Byte(byte);
    if (rows.empty())
        return text + "\n" + texts[Data_Map_Text::Hover_Empty];
    for (std::size_t index : rows) {
        const Footprint& footprint = map.Footprints[index];
        text += "\n" + Row_Text(footprint, texts);
        if (!footprint.Label.empty())
            text += " (" + std::string(footprint.Label) + ")";
        text += ": " + Range_Text(footprint.Bits, texts);
    }
    return text;
}
