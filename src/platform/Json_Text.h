// Writing JSON by hand for the command line's machine-readable output: one
// helper quotes and escapes a UTF-8 text as a JSON string, so that every
// writer escapes alike.
#pragma once
#include <string>
#include <string_view>

// `text` between double quotes, with '"', '\\' and the control characters
// escaped (\n, \r, \t, \b, \f, others as \u00XX); other bytes are kept, so
// UTF-8 passes through unchanged.
std::string Json_Quoted(std::string_view text);
