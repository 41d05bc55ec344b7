// The later sections of the report: the data array map with its findings,
// the TLS blocks with theirs, the images in "bin" with the changes since the
// last update, and the answers of a probe.
#include <cstdio>

#include "compiler/Par_Block.h"
#include "data_map/Map_Text.h"
#include "images/Image_Report.h"
#include "localisation/Lang_Text.h"
#include "localisation/Text_Fill.h"
#include "report/Map_Picture.h"
#include "report/Report_Inputs.h"
#include "report/Report_Texts.h"
#include "tls_check/Crypto.h"
#include "tls_check/Tls_Texts.h"

namespace {

Report_Block Text_Block(Report_Block::Kind kind, std::string text)
{
    Report_Block block;
    block.kind = kind;
    block.text = std::move(text);
    return block;
}

// An empty list becomes the No_Findings paragraph, so every findings heading is followed by
// something.
Report_Block Lines_Block(std::vector<std::string> lines, const Text_Table& texts)
{
    if (lines.empty())
        return Text_Block(Report_Block::Kind::Paragraph, texts[Report_Text::No_Findings]);
    Report_Block block;
    block.kind = Report_Block::Kind::Lines;
    block.lines = std::move(lines);
    return block;
}

// "Label: value" lines of a block's description as fields.
std::vector<Report_Field> Description_Fields(const std::string& description)
{
    std::vector<Report_Field> fields;
    std::size_t start = 0;
    // Worked: "Type: RSA\nSize: 2048" gives the fields (Type, RSA) and (Size, 2048). A line with
    // no ": " becomes a label with an empty value, and only the first ": " splits, so a value may
    // contain more.
    while (start < description.size()) {
        std::size_t end = description.find('\n', start);
        if (end == std::string::npos)
            end = description.size();
        const std::string line = description.substr(start, end - start);
        const std::size_t colon = line.find(": ");
        if (colon == std::string::npos)
            fields.push_back({line, ""});
        else
            fields.push_back({line.substr(0, colon), line.substr(colon + 2)});
        // A final newline ends the loop without an empty field, since start then equals the size;
        // an empty line in the middle gives an empty field.
        start = end + 1;
    }
    return fields;
}

// An image too short to hold the checksum's four bytes gives an empty cell.
std::string Checksum_Text(const std::vector<std::uint8_t>& bank1)
{
    // The parameter block's sum, stored little-endian in its last four bytes.
    if (bank1.size() < Par_Offset::Checksum + 4)
        return "";
    const std::size_t at = Par_Offset::Checksum;
    std::uint32_t sum = 0;
    // Built from the highest byte down: bytes 01 02 03 04 at the offset give 0x04030201.
    for (int i = 3; i >= 0; --i)
        sum = (sum << 8) | bank1[at + static_cast<std::size_t>(i)];
    // "0x", eight hex digits and the terminator fill the 11 chars exactly.
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", sum);
    return text;
}

void Add_Last_Update(Report_Section& section, const Changes_Since_Update& since, const Text_Table& texts)
{
    using State = Changes_Since_Update::State;
    // Three outcomes. With no update recorded, one paragraph. An update that cannot be compared
    // gets its heading and the reason. Otherwise it gets its heading, the change count and one
    // line per change.
    if (since.state == State::None) {
        section.blocks.push_back(Text_Block(Report_Block::Kind::Paragraph, texts[Report_Text::No_Last_Update]));
        return;
    }
    section.blocks.push_back(Text_Block(
        Report_Block::Kind::Heading,
        Fill_Text(texts[Report_Text::Last_Update], {since.update.Time, since.update.Device_Address})));
    if (since.state == State::Not_Comparable) {
        section.blocks.push_back(Text_Block(Report_Block::Kind::Paragraph,
                                            Fill_Text(texts[Report_Text::Not_Comparable], {since.reason})));
        return;
    }
    section.blocks.push_back(Text_Block(Report_Block::Kind::Paragraph,
                                        Fill_Text(texts[Report_Text::Changes_Since],
                                                  {Change_Count_Text(since.changes.size())})));
    std::vector<std::string> lines;
    for (const Image_Change& change : since.changes)
        lines.push_back(change.Line());
    // With no changes, the count paragraph already says so, and the No_Findings paragraph of
    // Lines_Block is not added.
    if (!lines.empty())
        section.blocks.push_back(Lines_Block(std::move(lines), texts));
}

// An image's SHA-256, or why there is none (the program could not load OpenSSL).
std::string Sha256_Or_Reason(const std::vector<std::uint8_t>& bytes)
{
    std::string hex = Sha256_Hex(bytes.data(), bytes.size());
    return hex.empty() ? Crypto().Unavailable : hex;
}

} // namespace

Report_Section Map_Section(const Data_Array_Map& map, const Text_Table& texts)
{
    Report_Section section;
    section.title = texts[Report_Text::Map];
    Report_Block picture;
    picture.kind = Report_Block::Kind::Picture;
    // The picture comes first, then the findings heading, the summary of the map's counts and one
    // line per finding.
    picture.picture = Map_Picture(map, texts);
    section.blocks.push_back(std::move(picture));
    section.blocks.push_back(Text_Block(Report_Block::Kind::Heading, texts[Report_Text::Findings]));
    section.blocks.push_back(Text_Block(Report_Block::Kind::Paragraph, Summary_Text(map.Counts(), texts)));
    std::vector<std::string> lines;
    for (const Map_Finding& finding : map.Findings)
        lines.push_back(Finding_Line(map, finding, texts));
    section.blocks.push_back(Lines_Block(std::move(lines), texts));
    return section;
}

Report_Section Tls_Section(const Tls_Inspection& inspection, const Text_Table& texts)
{
    Report_Section section;
    section.title = texts[Report_Text::Tls];
    // Each TLS block gets its name as a heading and its description split into label and value
    // fields.
    for (const Tls_Block_Info& block : inspection.blocks) {
        // The key is described by its type and size only; its text never.
        section.blocks.push_back(Text_Block(Report_Block::Kind::Heading, Tls_Block_Name(texts, block.source)));
        Report_Block fields;
        fields.kind = Report_Block::Kind::Fields;
        fields.fields = Description_Fields(Tls_Block_Description(texts, block));
        section.blocks.push_back(std::move(fields));
    }
    section.blocks.push_back(Text_Block(Report_Block::Kind::Heading, texts[Report_Text::Findings]));
    section.blocks.push_back(Text_Block(Report_Block::Kind::Paragraph, Tls_Summary(texts, inspection)));
    std::vector<std::string> lines;
    for (const Tls_Finding& finding : inspection.findings)
        lines.push_back(Tls_Finding_Line(texts, finding));
    section.blocks.push_back(Lines_Block(std::move(lines), texts));
    return section;
}

Report_Section Images_Section(const Report_Inputs& inputs, const Text_Table& texts)
{
    namespace R = Report_Text;
    Report_Section section;
    section.title = texts[R::Images];
    // An empty Bank1 counts as no images written; the paragraph then names the read problem in
    // parentheses.
    if (inputs.written.Bank1.empty()) {
        section.blocks.push_back(Text_Block(Report_Block::Kind::Paragraph,
                                            texts[R::Images_State] + ": " + texts[R::Images_Missing] + " ("
                                                + inputs.written_problem + ")"));
    } else {
        Report_Block table;
        table.kind = Report_Block::Kind::Table;
        table.table.header = {texts[R::Image_File], texts[R::Image_Size], texts[R::Image_Checksum],
                              texts[R::Image_Sha256]};
        // Only Bank1 is read for the parameter checksum; Bank2's checksum cell stays empty.
        table.table.rows = {
            {Bank1_File_Name, std::to_string(inputs.written.Bank1.size()), Checksum_Text(inputs.written.Bank1),
             Sha256_Or_Reason(inputs.written.Bank1)},
            {Bank2_File_Name, std::to_string(inputs.written.Bank2.size()), "", Sha256_Or_Reason(inputs.written.Bank2)}};
        section.blocks.push_back(std::move(table));
    }
    // The last update part follows whether or not images were found.
    Add_Last_Update(section, inputs.since_update, texts);
    return section;
}

Report_Section Probe_Section(const std::vector<std::string>& lines, const Text_Table& texts)
{
    Report_Section section;
    section.title = texts[Report_Text::Probe];
    Report_Block block;
    block.kind = Report_Block::Kind::Lines;
    // The lines are copied as they are. Build_Report adds this section only when there are lines,
    // so no empty-list paragraph is needed.
    block.lines = lines;
    section.blocks.push_back(std::move(block));
    return section;
}
