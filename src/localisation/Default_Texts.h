// The built-in English texts of the text table.
#pragma once
#include <string_view>
#include <vector>

struct Default_Text {
    int index;
    std::string_view text;
};

// Every index that has a built-in English text, ascending; all other indexes
// hold a single blank.
const std::vector<Default_Text>& Built_In_Texts();
