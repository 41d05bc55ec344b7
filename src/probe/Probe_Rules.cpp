// Probe rules from grid rows, the rows a sweep takes, the request time-out.
#include "probe/Probe_Rules.h"

#include <algorithm>
#include <cctype>

#include "localisation/Lang_Text.h"
#include "platform/Whole_Number.h"
#include "probe/Probe_Texts.h"
#include "table_kit/Grid_Data.h"
#include "tables/ModbusTCPM_SetAccess_Checks.h"

namespace {

// Trimmed and upper-cased, so the Type, Swap and Swap Word cells match whatever their letter case
// or surrounding spaces; each byte reaches toupper as unsigned char, which keeps bytes above 127
// from being passed as negative values.
std::string Upper_Trimmed(const std::string& text)
{
    std::string upper = Trimmed(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

// The address without leading zeros: "192.168.001.010" reads as 192.168.1.10
// here as it does in the check and in the image, never as octal.
std::string Canonical_Ip(const std::string& text)
{
    std::string result;
    std::size_t start = 0;
    for (int part = 0; part < 4; ++part) {
        std::size_t dot = part == 3 ? text.size() : text.find('.', start);
        if (part > 0)
            result += '.';
        result += std::to_string(Number_Or_Minus_One(std::string_view(text).substr(start, dot - start)));
        start = dot + 1;
    }
    return result;
}

constexpr int Max_Probe_Timeout_Ms = 100000;

}   // namespace

int Probe_Function(Modbus_Page page, const std::string& type)
{
    const std::string upper = Upper_Trimmed(type);
    if (upper == "COIL STATUS")
        return Read_Coils;
    if (upper == "HOLDING REGISTER")
        return Read_Holding_Registers;
    // Input Status and Input Register count only on the Read page; on the Write page they give 0,
    // like any unknown Type.
    if (page == Modbus_Page::Read && upper == "INPUT STATUS")
        return Read_Discrete_Inputs;
    if (page == Modbus_Page::Read && upper == "INPUT REGISTER")
        return Read_Input_Registers;
    return 0;
}

const char* Function_Abbreviation(int function)
{
    switch (function) {
    case Read_Coils: return "CS";
    case Read_Discrete_Inputs: return "IS";
    case Read_Holding_Registers: return "HR";
    case Read_Input_Registers: return "IR";
    default: return "?";
    }
}

Probe_Rule Probe_Rule_From_Row(Modbus_Page page, const Grid_Data& grid, int row, const Text_Table& texts)
{
    const Modbus_Page_Columns col = Page_Columns(page);
    const int swap_col = page == Modbus_Page::Read ? Read_Col_Swap : Write_Col_Swap;
    const int swap_word_col = page == Modbus_Page::Read ? Read_Col_SwapWord : Write_Col_SwapWord;
    auto cell = [&](int column) -> const std::string& { return grid.Cell(column, row); };
    Probe_Rule rule;
    rule.Page = page;
    rule.Row = row;
    rule.Port = Number_Or_Minus_One(cell(Col_Port));
    rule.Slave_ID = Number_Or_Minus_One(cell(Col_Slave_ID));
    rule.Function = Probe_Function(page, cell(Col_Type));
    rule.Address = Number_Or_Minus_One(cell(Col_Address));
    rule.NPoint = Number_Or_Minus_One(cell(Col_NPoint));
    rule.Position = Number_Or_Minus_One(cell(col.Position));
    // Bits() looks at Function, set above, so this must come after it; register rules always keep
    // Start_Bit 0.
    rule.Start_Bit = rule.Bits() ? Number_Or(cell(col.Bit), 0) : 0;
    rule.Swap = Upper_Trimmed(cell(swap_col)) == "Y";
    rule.Swap_Word = Upper_Trimmed(cell(swap_word_col)) == "Y";
    rule.Mnemonic = cell(col.Mnemonic);
    // The dialog's own check wins; Type_Unknown is set only on a row the check passes but whose
    // Type names no read.
    if (auto fault = Check_Modbus_Row(page, grid, row, Modbus_Data_Bytes, texts))
        rule.Fault = *fault;
    else if (rule.Function == 0)
        rule.Fault = texts[Probe_Text::Type_Unknown];
    // Only an address the check accepts is rewritten by Canonical_Ip; any other text is kept as
    // typed, trimmed, so the line can show it.
    if (!Check_IP_Address(cell(Col_IP_Address)))
        rule.Ip = Canonical_Ip(cell(Col_IP_Address));
    else
        rule.Ip = Trimmed(cell(Col_IP_Address));
    return rule;
}

std::vector<Probe_Rule> Enabled_Probe_Rules(Modbus_Page page, const Grid_Data& grid, const Text_Table& texts)
{
    std::vector<Probe_Rule> rules;
    const int used = Used_Row_Count(grid, Col_IP_Address);
    // Rows from 1 to the last used row of the IP column; disabled rows are left out, so a rule's
    // place in the list is not its grid row, which Row keeps.
    for (int row = 1; row <= used; ++row)
        if (Row_Enabled(grid, row))
            rules.push_back(Probe_Rule_From_Row(page, grid, row, texts));
    return rules;
}

int Probe_Timeout_Ms(const ParGen_Values& values)
{
    int value = Number_Or_Minus_One(values[ParGen_Index("Modbus_TCP_Master_TimeOut")]);
    // A missing or non-numeric value gives -1 and, like 0 or 200000, falls back to 1000 ms; 2500
    // is kept.
    return value >= 1 && value <= Max_Probe_Timeout_Ms ? value : Default_Probe_Timeout_Ms;
}
