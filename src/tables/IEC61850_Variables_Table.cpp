// Columns, file and check of the IEC 61850 variables table.
#include "tables/IEC61850_Variables_Table.h"

#include "localisation/Lang_Text.h"
#include "tables/IEC61850_Variables_File.h"
#include "platform/Text_Compare.h"
#include "platform/Whole_Number.h"
#include "platform/Xml_Doc.h"
#include "table_kit/Number_Helpers.h"
#include "tables/Tables_Texts.h"

namespace {

using namespace Grid_Colour;

// A column saved as the file's attribute `attribute` (see IEC61850_Variables_File.h).
Grid_Column Column(int header, int hint, Editor_Kind editor, int width, std::optional<Rgb> colour,
                   std::size_t attribute, std::optional<std::string> missing = std::nullopt)
{
    // Names the column by indexing IEC61850_Variable_Attribute_Names with `attribute`, so the A::
    // value passed must match the column's attribute. The optional default is set afterwards, and
    // a column given none keeps std::nullopt.
    Grid_Column column = Make_Column(header, hint, editor, width, colour,
                                     std::string(IEC61850_Variable_Attribute_Names[attribute]));
    column.Missing_Default = std::move(missing);
    return column;
}

// The row-number column has no hint, no colour and an empty attribute name, unlike the data
// columns built by Column.
Grid_Column Row_Number_Column(int header, int width)
{
    return Make_Column(header, No_Text, Editor_Kind::Row_Number, width, std::nullopt, "");
}

bool In_Range(const std::string& cell, int low, int high)
{
    // Both bounds are inclusive: for Length (1, 4), "4" passes and "5" fails.
    int value = Number_Or_Minus_One(cell);
    return value >= low && value <= high;
}

bool Factor_Valid(const std::string& cell, char separator)
{
    // The trimmed, upper-cased copy is used only for the "NONE" test, so " none " counts as None.
    // Any other text goes to Check_Float as the raw cell, read with the given decimal separator.
    std::string upper = Trimmed(cell);
    for (char& ch : upper)
        ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
    // The parsed value is thrown away; only Check_Float's verdict counts.
    float value = 0;
    return upper == "NONE" || Check_Float(cell, separator, value);
}

// The text appended to "Error row N" for the first rule the row breaks, and
// the column that rule reads.
struct Row_Fault_Found {
    std::string text;
    int column;
};

// The rules run in a fixed order and the first broken one returns, so a row with both a bad Length
// and a bad Position reports only the Length. With the default nbyte_in of 1438, the Position
// message gets "1437" appended. The Start Bit rule applies only when Type equals
// IEC61850_Type_Digital exactly, so "digital (bit)" escapes it even though Is_Digital_Bit_Type
// accepts it.
std::optional<Row_Fault_Found> Row_Fault(const Grid_Data& grid, int row, const Text_Table& texts, char separator,
                                         int nbyte_in)
{
    namespace T = Tables_Text;
    if (!In_Range(grid.Cell(IEC_Col_Length, row), 1, 4))
        return Row_Fault_Found{texts[T::IEC_Bad_Length], IEC_Col_Length};
    if (!In_Range(grid.Cell(IEC_Col_Position, row), 0, nbyte_in - 1))
        return Row_Fault_Found{texts[T::IEC_Bad_Position] + std::to_string(nbyte_in - 1), IEC_Col_Position};
    if (grid.Cell(IEC_Col_Type, row) == IEC61850_Type_Digital && Is_Blank(grid.Cell(IEC_Col_Start_Bit, row)))
        return Row_Fault_Found{texts[T::IEC_Bad_Start_Bit], IEC_Col_Start_Bit};
    if (Is_Blank(grid.Cell(IEC_Col_Conversion, row)))
        return Row_Fault_Found{texts[T::IEC_Bad_Conversion], IEC_Col_Conversion};
    if (!Factor_Valid(grid.Cell(IEC_Col_Molt_Factor, row), separator))
        return Row_Fault_Found{texts[T::IEC_Bad_Molt_Factor], IEC_Col_Molt_Factor};
    return std::nullopt;
}

} // namespace

bool Is_Digital_Bit_Type(std::string_view type)
{
    // The text is trimmed and compared without regard to case: " digital (BIT) " gives true, and
    // "Digital" gives false.
    return Upper_Equals(Trim(type), "DIGITAL (BIT)");
}

std::vector<Grid_Column> IEC61850_Variables_Columns()
{
    namespace T = Tables_Text;
    using K = Editor_Kind;
    namespace A = IEC61850_Variable_Attribute;
    // Entries must stay in IEC61850_Column order, because the Items lines below and every check
    // index this vector by IEC_Col_*. When the file lacks them, Enable defaults to "Y" and Read
    // Only, Swap and Swap Word default to "N"; the other columns get no default.
    std::vector<Grid_Column> columns = {
        Row_Number_Column(T::IEC_Col_Row_Number, 40),
        Column(T::IEC_Col_Enable, T::IEC_Col_Enable_Hint, K::Data_Check_Box, 50, Orange, A::Enable, "Y"),
        Column(T::IEC_Col_Name, T::IEC_Col_Name_Hint, K::Text, 250, Cyan, A::Name),
        Column(T::IEC_Col_Type, T::IEC_Col_Type_Hint, K::Drop_Down_List, 80, Green, A::Type),
        Column(T::IEC_Col_Length, T::IEC_Col_Length_Hint, K::Text, 65, Green, A::Length),
        Column(T::IEC_Col_Read_Only, T::IEC_Col_Read_Only_Hint, K::Data_Check_Box, 65, Yellow, A::ReadOnly, "N"),
        Column(T::IEC_Col_Position, T::IEC_Col_Position_Hint, K::Text, 80, Pink, A::Position),
        Column(T::IEC_Col_Start_Bit, T::IEC_Col_Start_Bit_Hint, K::Drop_Down_List, 60, Pink, A::StartBit),
        Column(T::IEC_Col_Conversion, T::IEC_Col_Conversion_Hint, K::Drop_Down_List, 75, Lilac, A::Conversion),
        Column(T::IEC_Col_Molt_Factor, T::IEC_Col_Molt_Factor_Hint,
               K::Editable_Drop_Down, 75, Lilac, A::MultiplicationFactor),
        Column(T::IEC_Col_Swap, T::IEC_Col_Swap_Hint, K::Data_Check_Box, 45, Lilac, A::Swap, "N"),
        Column(T::IEC_Col_Swap_Word, T::IEC_Col_Swap_Word_Hint, K::Data_Check_Box, 80, Lilac, A::SwapWord, "N"),
        Column(T::IEC_Col_Mnemonic, T::IEC_Col_Mnemonic_Hint, K::Text, 128, White, A::Mnemonic),
    };
    columns[IEC_Col_Type].Items = {"Int", "Float", IEC61850_Type_Digital};
    columns[IEC_Col_Start_Bit].Items = {"0", "1", "2", "3", "4", "5", "6", "7"};
    columns[IEC_Col_Conversion].Items = {"None", "Int to Float", "Float to Int"};
    // The factor is an editable drop-down that offers only "None"; any typed number is left to
    // Factor_Valid at check time.
    columns[IEC_Col_Molt_Factor].Items = {"None"};
    return columns;
}

Grid_Data Make_IEC61850_Variables_Grid()
{
    return Grid_Data(IEC61850_Variables_Columns(), IEC61850_Variable_Rows);
}

void Read_IEC61850_Variables(const pugi::xml_document& doc, Grid_Data& grid)
{
    Read_Grid_Rows(First_Node(doc), grid);
}

void Write_IEC61850_Variables(pugi::xml_document& doc, const Grid_Data& grid)
{
    Append_Grid_Rows(Begin_Table_Document(doc, IEC61850_Variables_Root_Name), grid, IEC_Col_Name);
}

Table_Load Load_IEC61850_Variables_File(const std::filesystem::path& file, Grid_Data& grid,
                                        Table_File_State& file_state)
{
    grid.Init_Rows();
    return Load_Table_Rows(file, grid, file_state);
}

std::optional<Grid_Fault> IEC61850_Variables_Fault_At(const Grid_Data& grid, const Text_Table& texts, char separator,
                                                      int nbyte_in)
{
    // Only rows 1 up to the Name-keyed Used_Row_Count are checked. Disabled rows are skipped, and
    // the first faulty enabled row ends the scan. For example, row 3 with a bad Length gives the
    // IEC_Error_Row text, then "3", then the Length message, with the cell (IEC_Col_Length, 3).
    int rows = Used_Row_Count(grid, IEC_Col_Name);
    for (int r = 1; r <= rows; ++r) {
        if (!Row_Enabled(grid, r))
            continue;
        if (std::optional<Row_Fault_Found> fault = Row_Fault(grid, r, texts, separator, nbyte_in))
            return Grid_Fault{texts[Tables_Text::IEC_Error_Row] + std::to_string(r) + fault->text,
                              Grid_Cell{fault->column, r}};
    }
    return std::nullopt;
}

std::optional<std::string> IEC61850_Variables_Fault(const Grid_Data& grid, const Text_Table& texts,
                                                    char separator, int nbyte_in)
{
    // Passes the located fault through Message_Of, so the text form follows the same scan and rule
    // order.
    return Message_Of(IEC61850_Variables_Fault_At(grid, texts, separator, nbyte_in));
}
