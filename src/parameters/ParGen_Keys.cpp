// Helpers over the key table of ParGen.xml.
#include "parameters/ParGen_Keys.h"

bool Is_Flag_Kind(ParGen_Kind kind)
{
    return kind == ParGen_Kind::Flag || kind == ParGen_Kind::Integer_Flag;
}

ParGen_Values ParGen_No_File_Values()
{
    ParGen_Values values;
    for (std::size_t i = 0; i < ParGen_Key_Count; ++i)
        values[i] = ParGen_Keys[i].no_file;
    return values;
}
