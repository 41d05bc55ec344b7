// The Modbus TCP master access rules as the tool holds them: two grids of 512
// rules each (Read and Write) with the description of every column (header,
// hint, editor, width, colour, the file attribute behind it and what a row
// without it gets), the size of the device's data areas, the topic list that
// the hidden Topic column draws from, and the checks run before saving.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table_kit/Grid_Data.h"
#include "table_kit/Grid_Fault.h"

class Text_Table;

enum class Modbus_Page { Read, Write };

inline constexpr int Modbus_Rows = 512;          // data rows of each grid
inline constexpr int Modbus_Data_Bytes = 1500;   // NByte_IN and NByte_OUT at each showing
inline constexpr int Modbus_Read_Columns = 16;   // real columns, the hidden Topic included
inline constexpr int Modbus_Write_Columns = 17;

// Column indexes shared by both grids.
inline constexpr int Col_Enable = 1;
inline constexpr int Col_IP_Address = 2;   // the key column of the end-of-table rule
inline constexpr int Col_Port = 3;
inline constexpr int Col_Slave_ID = 4;
inline constexpr int Col_Type = 5;
inline constexpr int Col_Address = 6;
inline constexpr int Col_NPoint = 7;
inline constexpr int Col_PollTime = 8;

// Read grid, from Max Error on.
inline constexpr int Read_Col_MaxError = 9;
inline constexpr int Read_Col_Position = 10;
inline constexpr int Read_Col_Bit = 11;
inline constexpr int Read_Col_Swap = 12;
inline constexpr int Read_Col_SwapWord = 13;
inline constexpr int Read_Col_Topic = 14;   // hidden, keeps its index and data
inline constexpr int Read_Col_Mnemonic = 15;

// Write grid, from On Change on.
inline constexpr int Write_Col_OnChange = 9;
inline constexpr int Write_Col_OnCMD = 10;
inline constexpr int Write_Col_MaxError = 11;
inline constexpr int Write_Col_Position = 12;
inline constexpr int Write_Col_Bit = 13;
inline constexpr int Write_Col_Swap = 14;
inline constexpr int Write_Col_SwapWord = 15;
inline constexpr int Write_Col_Mnemonic = 16;

// The columns whose index differs between the grids.
struct Modbus_Page_Columns {
    int MaxError, Position, Bit, Mnemonic;
};
Modbus_Page_Columns Page_Columns(Modbus_Page page);

// The topics a read rule may publish to. Created empty, and empty it stays in
// this model, so every Topic cell is empty and every saved Index_Topic "-1".
struct Publish_Topics {
    std::vector<std::string> List_Publish_Topic;

    // The topic at `index`, or an empty text when the index is not in the list.
    std::string Get_Topic_From_Index(int index) const;
    // The index of the first topic exactly equal to `topic`, or -1.
    int Get_Index_From_Topic(std::string_view topic) const;
};

// "0" ... "count-1": the items of a Position drop-down.
std::vector<std::string> Position_Items(int count);

struct Modbus_Fault : Grid_Fault {
    Modbus_Page Page = Modbus_Page::Read;
};

// Both grids with the topic list their Topic column converts through. The
// column descriptions refer to the topic list, so the object stays in place.
class Modbus_Access_Table {
public:
    Modbus_Access_Table();
    Modbus_Access_Table(const Modbus_Access_Table&) = delete;
    Modbus_Access_Table& operator=(const Modbus_Access_Table&) = delete;

    Grid_Data& Grid(Modbus_Page page) { return page == Modbus_Page::Read ? Read : Write; }
    const Grid_Data& Grid(Modbus_Page page) const { return page == Modbus_Page::Read ? Read : Write; }
    int NByte(Modbus_Page page) const { return page == Modbus_Page::Read ? NByte_IN : NByte_OUT; }

    // What every showing starts from: both data areas 1500 bytes, the Position
    // lists refilled to match, every row numbered, enabled and otherwise blank.
    void Init_Rows();

    // The first fault of the table (the Read grid before the Write grid), as
    // the message the user sees, or nothing when the table may be saved.
    std::optional<std::string> Check_Data(const Text_Table& texts) const;
    // The same with its place: the page and the cell of the fault.
    std::optional<Modbus_Fault> First_Fault(const Text_Table& texts) const;

    Publish_Topics Topics;
    Grid_Data Read;
    Grid_Data Write;
    int NByte_IN = Modbus_Data_Bytes;
    int NByte_OUT = Modbus_Data_Bytes;
};
