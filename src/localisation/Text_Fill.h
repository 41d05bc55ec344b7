// Texts with places for values: "%1", "%2" ... "%9" in a text-table entry
// stand for values given when the text is shown, so that each language may
// put them where its grammar wants them.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

// `pattern` with every "%n" (n = 1 ... 9) replaced by the n-th value; a
// "%n" without a value, and any other '%', stays as it stands.
std::string Fill_In(std::string_view pattern, std::initializer_list<std::string_view> values);
