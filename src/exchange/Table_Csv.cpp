// Export and import of a table's grids as one CSV file.
#include "exchange/Table_Csv.h"

#include <algorithm>
#include <optional>

#include "exchange/Csv_Guard.h"
#include "exchange/Csv_Decoding.h"
#include "exchange/Csv_Reader.h"
#include "exchange/Csv_Writer.h"
#include "platform/Text_Compare.h"
#include "platform/Text_Encoding.h"
#include "table_kit/Table_File.h"

namespace {

constexpr char Export_Separator = ',';

// A column of the file: its name and, per page, the grid column behind it
// (-1 where the page has no such column).
struct Sheet_Column {
    std::string Name;
    std::vector<int> Columns;
};

bool Has_Sections(const std::vector<Csv_Page>& pages)
{
    return pages.size() > 1 || (!pages.empty() && !pages.front().Section.empty());
}

bool Same_Name(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; };
        return lower(x) == lower(y);
    });
}

// The union of the pages' saved columns, each page's order kept: a column
// only one page has goes right after the column that precedes it there.
std::vector<Sheet_Column> Sheet_Columns(const std::vector<Csv_Page>& pages)
{
    std::vector<Sheet_Column> sheet;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const Grid_Data& grid = *pages[p].Grid;
        std::size_t insert_at = 0;
        for (int c = 1; c < grid.Column_Count(); ++c) {
            const std::string& name = grid.Column(c).Attribute;
            if (name.empty())
                continue;
            auto found = std::find_if(sheet.begin(), sheet.end(), [&](const Sheet_Column& s) { return s.Name == name; });
            if (found == sheet.end())
                found = sheet.insert(sheet.begin() + static_cast<std::ptrdiff_t>(insert_at),
                                     Sheet_Column{name, std::vector<int>(pages.size(), -1)});
            found->Columns[p] = c;
            insert_at = static_cast<std::size_t>(found - sheet.begin()) + 1;
        }
    }
    return sheet;
}

// Writes a page's rows: per column of the file, the grid column behind it
// (-1: none on this page) and whether its cells are written as they stand
// (no check box, no conversion), which most are. The Section, where there
// is one, is the first field of every row.
class Row_Writer {
public:
    Row_Writer(const Csv_Page& page, const std::vector<Sheet_Column>& sheet, std::size_t p, bool sections)
        : grid_(*page.Grid), first_(sections ? 1 : 0), converted_(sheet.size())
    {
        if (sections)
            Add_Column(-1, page.Section);
        for (const Sheet_Column& column : sheet)
            Add_Column(column.Columns[p], {});
    }

    void Append(std::string& out, int row)
    {
        Collect(row);
        Append_Csv_Record(out, texts_, guarded_, Export_Separator);
    }

private:
    void Add_Column(int c, std::string_view fixed)
    {
        columns_.push_back(c);
        as_is_.push_back(c >= 0 && grid_.Column(c).Editor != Editor_Kind::Check_Box && !grid_.Column(c).To_File);
        texts_.push_back(fixed);
        guarded_.push_back(0);
    }

    // The row's texts (read straight from the grid's row-major storage
    // where they stand as they are) and their guards.
    void Collect(int row)
    {
        const Grid_Data::Cell_Data* cells = grid_.Cells().data()
                                            + static_cast<std::size_t>(row - 1) * grid_.Columns().size();
        for (std::size_t i = first_; i < columns_.size(); ++i) {
            const int c = columns_[i];
            std::string_view text;   // stays empty where the page has no such column
            if (c >= 0)
                text = as_is_[i] ? std::string_view(cells[c].text)
                                 : std::string_view(Cell_Attribute_Text(grid_, c, row, converted_[i - first_]));
            texts_[i] = text;
            guarded_[i] = Needs_Csv_Guard(text) ? 1 : 0;
        }
    }

    const Grid_Data& grid_;
    std::size_t first_;                     // the first column of the sheet
    std::vector<int> columns_;              // the grid column of each field, -1: none
    std::vector<char> as_is_;
    std::vector<std::string_view> texts_;   // of the row at hand
    std::vector<char> guarded_;
    std::vector<std::string> converted_;    // per sheet column, for texts made by a conversion
};

} // namespace

std::vector<std::string> Csv_Header(const std::vector<Csv_Page>& pages)
{
    std::vector<std::string> names;
    if (Has_Sections(pages))
        names.push_back(Csv_Section_Column);
    for (Sheet_Column& column : Sheet_Columns(pages))
        names.push_back(std::move(column.Name));
    return names;
}

std::string Export_Csv(const std::vector<Csv_Page>& pages)
{
    const std::vector<Sheet_Column> sheet = Sheet_Columns(pages);
    const bool sections = Has_Sections(pages);
    std::string out(Utf8_Bom);
    const std::vector<std::string> header = Csv_Header(pages);
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (i > 0)
            out += Export_Separator;
        Append_Csv_Field(out, header[i], Export_Separator);
    }
    out += "\r\n";
    out.reserve(256 * 1024);   // the full Modbus table needs some 170 kB
    for (std::size_t p = 0; p < pages.size(); ++p) {
        Row_Writer writer(pages[p], sheet, p, sections);
        const int rows = Used_Row_Count(*pages[p].Grid, pages[p].Key_Column);
        for (int r = 1; r <= rows; ++r)
            writer.Append(out, r);
    }
    return out;
}

namespace {

bool All_Empty(const std::vector<std::string_view>& fields)
{
    return std::all_of(fields.begin(), fields.end(), [](std::string_view f) { return f.empty(); });
}

// One import: the header's columns, then row by row into the pages' grids.
class Csv_Import {
public:
    explicit Csv_Import(const std::vector<Csv_Page>& pages)
        : pages_(pages), sheet_(Sheet_Columns(pages)), sections_(Has_Sections(pages)),
          present_(sheet_.size(), false), pages_state_(pages.size())
    {
    }

    Csv_Fault Run(std::string_view bytes);
    Csv_Import_Report Report() const;

private:
    // What a header field is to a page: Section (skipped), a plain text
    // cell, a cell set from its attribute value (check box, conversion), or
    // a column the page does not have, which must stay empty.
    enum class Field_Use : unsigned char { Skip, Text, Attribute, Foreign };
    struct Field_Target {
        int column = -1;
        Field_Use use = Field_Use::Skip;
    };
    struct Page_State {
        bool started = false;
        int rows = 0;
        int key_field = -1;                  // header field of the key column
        std::vector<int> defaults;           // columns left out that take their default
        std::vector<Field_Target> targets;   // per header field, worked out once per file
        std::vector<int> attribute_fields;   // header fields whose cells are set from their attribute value
        // The row at hand's plain texts by grid column; the same columns
        // take a text in every row, the others their first state.
        std::vector<std::optional<std::string_view>> texts;
        bool replaced = false;
        std::vector<int> lines;               // the file's line of each row
    };

    Csv_Fault Read_Header(const std::vector<std::string_view>& names);
    Csv_Fault Read_Row(const std::vector<std::string_view>& fields, int line);
    Csv_Fault Page_Of(const std::vector<std::string_view>& fields, int line, std::size_t& page) const;
    Csv_Fault Start_Page(std::size_t page);
    Csv_Fault Fill_Row(const std::vector<std::string_view>& fields, int line, std::size_t page, int row);
    int Sheet_Index(std::size_t page, int column) const;

    const std::vector<Csv_Page>& pages_;
    std::vector<Sheet_Column> sheet_;
    bool sections_;
    std::vector<bool> present_;       // per sheet column: named in the header
    std::vector<int> field_column_;   // per header field: its sheet column, -1 for Section
    int section_field_ = -1;
    std::vector<Page_State> pages_state_;
};

Csv_Fault Csv_Import::Run(std::string_view bytes)
{
    Csv_Decoded decoded = Decode_Csv_Bytes(bytes);
    if (decoded.Fault)
        return decoded.Fault;
    const char separator = Detect_Csv_Separator(decoded.Text());
    if (Csv_Fault fault = Find_Unsavable_Character(decoded.Text(), separator))
        return fault;
    Csv_Reader reader(decoded.Text(), separator);
    std::vector<std::string_view> fields;
    int line = 0;
    if (!reader.Next_Record(fields, line))
        return reader.Fault() ? reader.Fault() : Csv_Fault{Csv_Fault_Kind::No_Header, 1, 0, {}, 0};
    if (Csv_Fault fault = Read_Header(fields))
        return fault;
    while (reader.Next_Record(fields, line))
        if (Csv_Fault fault = Read_Row(fields, line))
            return fault;
    if (reader.Fault())
        return reader.Fault();
    const bool any_rows = std::any_of(pages_state_.begin(), pages_state_.end(), [](const Page_State& state) {
        return state.started;
    });
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        Page_State& state = pages_state_[p];
        if (any_rows && !state.started)
            continue;   // the page keeps its rows
        state.replaced = true;
        pages_[p].Grid->Init_Rows_From(state.rows + 1);
        pages_[p].Grid->Notify_All_Changed();
    }
    return {};
}

Csv_Import_Report Csv_Import::Report() const
{
    Csv_Import_Report report(pages_.size());
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        const Page_State& state = pages_state_[p];
        report[p].Replaced = state.replaced;
        report[p].Lines = state.lines;
        report[p].Fields.assign(static_cast<std::size_t>(pages_[p].Grid->Column_Count()), 0);
        for (std::size_t f = 0; f < state.targets.size(); ++f)
            if (state.targets[f].column >= 0)
                report[p].Fields[static_cast<std::size_t>(state.targets[f].column)] = static_cast<int>(f) + 1;
    }
    return report;
}

Csv_Fault Csv_Import::Read_Header(const std::vector<std::string_view>& names)
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = Trimmed(names[i]);
        const int column = static_cast<int>(i) + 1;
        if (sections_ && Same_Name(name, Csv_Section_Column)) {
            if (section_field_ >= 0)
                return {Csv_Fault_Kind::Duplicate_Column, 1, column, Csv_Quoted_Field(name), 0};
            section_field_ = static_cast<int>(i);
            field_column_.push_back(-1);
            continue;
        }
        auto found = std::find_if(sheet_.begin(), sheet_.end(),
                                  [&](const Sheet_Column& s) { return Same_Name(name, s.Name); });
        if (found == sheet_.end())
            return {Csv_Fault_Kind::Unknown_Column, 1, column, Csv_Quoted_Field(name), 0};
        const auto index = static_cast<std::size_t>(found - sheet_.begin());
        if (present_[index])
            return {Csv_Fault_Kind::Duplicate_Column, 1, column, Csv_Quoted_Field(name), 0};
        present_[index] = true;
        field_column_.push_back(static_cast<int>(index));
    }
    if (sections_ && section_field_ < 0)
        return {Csv_Fault_Kind::Missing_Column, 1, 0, Csv_Section_Column, 0};
    return {};
}

int Csv_Import::Sheet_Index(std::size_t page, int column) const
{
    for (std::size_t s = 0; s < sheet_.size(); ++s)
        if (sheet_[s].Columns[page] == column)
            return static_cast<int>(s);
    return -1;
}

// At the first row of a page: the columns the header leaves out must have a
// default (the file reader refuses a row without a required attribute, and
// the key column is what makes a row count at all).
Csv_Fault Csv_Import::Start_Page(std::size_t page)
{
    Page_State& state = pages_state_[page];
    state.started = true;
    const Grid_Data& grid = *pages_[page].Grid;
    const int key_index = Sheet_Index(page, pages_[page].Key_Column);
    for (std::size_t f = 0; f < field_column_.size(); ++f) {
        if (field_column_[f] == key_index)
            state.key_field = static_cast<int>(f);
        Field_Target target;
        if (field_column_[f] >= 0) {
            target.column = sheet_[static_cast<std::size_t>(field_column_[f])].Columns[page];
            const bool as_is = target.column >= 0 && grid.Column(target.column).Editor != Editor_Kind::Check_Box
                               && !grid.Column(target.column).From_File;
            target.use = target.column < 0 ? Field_Use::Foreign : as_is ? Field_Use::Text : Field_Use::Attribute;
        }
        if (target.use == Field_Use::Attribute)
            state.attribute_fields.push_back(static_cast<int>(f));
        state.targets.push_back(target);
    }
    state.texts.resize(static_cast<std::size_t>(grid.Column_Count()));
    for (int c = 1; c < grid.Column_Count(); ++c) {
        const Grid_Column& column = grid.Column(c);
        const int index = Sheet_Index(page, c);
        if (column.Attribute.empty() || present_[static_cast<std::size_t>(index)])
            continue;
        if (column.Required || c == pages_[page].Key_Column)
            return {Csv_Fault_Kind::Missing_Column, 1, 0, column.Attribute, 0};
        if (column.Missing_Default)
            state.defaults.push_back(c);
    }
    return {};
}

Csv_Fault Csv_Import::Page_Of(const std::vector<std::string_view>& fields, int line, std::size_t& page) const
{
    const auto field = static_cast<std::size_t>(section_field_);
    const std::string_view value = field < fields.size() ? Trim(Without_Csv_Guard(fields[field])) : std::string_view();
    for (page = 0; page < pages_.size(); ++page)
        if (Same_Name(value, pages_[page].Section))
            return {};
    return {Csv_Fault_Kind::Bad_Section, line, section_field_ + 1, {}, 0};
}

Csv_Fault Csv_Import::Read_Row(const std::vector<std::string_view>& fields, int line)
{
    if (All_Empty(fields))
        return {};   // a blank line, or one of separators only
    if (fields.size() > field_column_.size())
        return {Csv_Fault_Kind::Too_Many_Fields, line, static_cast<int>(field_column_.size()) + 1, {}, 0};
    std::size_t page = 0;
    if (sections_)
        if (Csv_Fault fault = Page_Of(fields, line, page))
            return fault;
    Page_State& state = pages_state_[page];
    if (!state.started)
        if (Csv_Fault fault = Start_Page(page))
            return fault;
    const int limit = pages_[page].Grid->Row_Count();
    if (++state.rows > limit)
        return {Csv_Fault_Kind::Too_Many_Rows, line, 0, {}, limit};
    state.lines.push_back(line);
    return Fill_Row(fields, line, page, state.rows);
}

// The row's plain texts go in with one write per cell; cells set from
// their attribute value (check boxes, conversions) and the defaults of
// columns left out follow.
Csv_Fault Csv_Import::Fill_Row(const std::vector<std::string_view>& fields, int line, std::size_t page, int row)
{
    Grid_Data& grid = *pages_[page].Grid;
    Page_State& state = pages_state_[page];
    auto value_of = [&](std::size_t f) { return f < fields.size() ? Without_Csv_Guard(fields[f]) : std::string_view(); };
    for (std::size_t f = 0; f < state.targets.size(); ++f) {
        const Field_Target target = state.targets[f];
        if (target.use == Field_Use::Text)
            state.texts[static_cast<std::size_t>(target.column)] = value_of(f);
        else if (target.use == Field_Use::Foreign && !value_of(f).empty())
            return {Csv_Fault_Kind::Foreign_Column, line, static_cast<int>(f) + 1,
                    sheet_[static_cast<std::size_t>(field_column_[f])].Name, 0};
    }
    grid.Fill_Row(row, state.texts);
    for (int f : state.attribute_fields)
        Set_Cell_From_Attribute(grid, state.targets[static_cast<std::size_t>(f)].column, row,
                                value_of(static_cast<std::size_t>(f)));
    for (int c : state.defaults)
        Set_Cell_From_Attribute(grid, c, row, *grid.Column(c).Missing_Default);
    const Csv_Page& target = pages_[page];
    if (Is_Blank(grid.Cell(target.Key_Column, row)))
        return {Csv_Fault_Kind::Blank_Key, line, state.key_field + 1, grid.Column(target.Key_Column).Attribute, 0};
    return {};
}

} // namespace

int Csv_Page_Import::Line_Of(int row) const
{
    return row >= 1 && row <= Rows() ? Lines[static_cast<std::size_t>(row - 1)] : 0;
}

int Csv_Page_Import::Field_Of(int column) const
{
    return column >= 0 && column < static_cast<int>(Fields.size()) ? Fields[static_cast<std::size_t>(column)] : 0;
}

Csv_Fault Import_Csv(std::string_view bytes, const std::vector<Csv_Page>& pages, Csv_Import_Report* report)
{
    Csv_Import import(pages);
    Csv_Fault fault = import.Run(bytes);
    if (!fault && report)
        *report = import.Report();
    return fault;
}
