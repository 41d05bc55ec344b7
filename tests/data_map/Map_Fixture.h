// Small configurations for the data array map's tests: rows are written into
// the grids the dialogs hold, one line per rule or variable.
#pragma once
#include <string>
#include <vector>

#include "data_map/Map_Sources.h"
#include "data_map/Map_Text.h"
#include "localisation/Lang_Text.h"
#include "tables/IEC61850_Variables_Table.h"

struct Rule_Line {
    std::string type;        // "Holding Register", "Coil Status" ...
    std::string position, npoint, bit, mnemonic;
    std::string enable = "Y";
};

struct Variable_Line {
    std::string type;        // "Int", "Float", "Digital (Bit)"
    std::string length, position, start_bit, name;
    std::string enable = "Y";
};

struct Map_Configuration {
    std::vector<Rule_Line> read, write;
    std::vector<Variable_Line> variables;
};

inline void Put_Rule(Grid_Data& grid, Modbus_Page page, int row, const Rule_Line& rule)
{
    const Modbus_Page_Columns columns = Page_Columns(page);
    grid.Set_Cell(Col_Enable, row, rule.enable);
    grid.Set_Cell(Col_IP_Address, row, "127.0.0.1");
    grid.Set_Cell(Col_Type, row, rule.type);
    grid.Set_Cell(Col_NPoint, row, rule.npoint);
    grid.Set_Cell(columns.Position, row, rule.position);
    grid.Set_Cell(columns.Bit, row, rule.bit);
    grid.Set_Cell(columns.Mnemonic, row, rule.mnemonic);
}

inline void Put_Variable(Grid_Data& grid, int row, const Variable_Line& variable)
{
    grid.Set_Cell(IEC_Col_Enable, row, variable.enable);
    grid.Set_Cell(IEC_Col_Name, row, variable.name);
    grid.Set_Cell(IEC_Col_Type, row, variable.type);
    grid.Set_Cell(IEC_Col_Length, row, variable.length);
    grid.Set_Cell(IEC_Col_Position, row, variable.position);
    grid.Set_Cell(IEC_Col_Start_Bit, row, variable.start_bit);
}

// Fills freshly initialised sources from the lines, rows 1, 2, ... in order.
inline void Fill_Sources(Map_Sources& sources, const Map_Configuration& configuration)
{
    sources.Variables.Init_Rows();
    sources.Rules.Init_Rows();
    for (std::size_t i = 0; i < configuration.read.size(); ++i)
        Put_Rule(sources.Rules.Read, Modbus_Page::Read, static_cast<int>(i) + 1, configuration.read[i]);
    for (std::size_t i = 0; i < configuration.write.size(); ++i)
        Put_Rule(sources.Rules.Write, Modbus_Page::Write, static_cast<int>(i) + 1, configuration.write[i]);
    for (std::size_t i = 0; i < configuration.variables.size(); ++i)
        Put_Variable(sources.Variables, static_cast<int>(i) + 1, configuration.variables[i]);
}

inline Text_Table English()
{
    Text_Table texts;
    Load_Default_Texts(texts);
    return texts;
}

// The findings of a configuration as the command line prints them.
inline std::vector<std::string> Finding_Lines(const Data_Array_Map& map)
{
    static const Text_Table texts = English();
    std::vector<std::string> lines;
    for (const Map_Finding& finding : map.Findings)
        lines.push_back(Finding_Line(map, finding, texts));
    return lines;
}
