// Laying out a JSON document line by line; nlohmann/json writes the values.
#include "platform/Json_Output.h"

#include <cctype>
#include <charconv>

#include "platform/Text_Encoding.h"

namespace {

// nlohmann/json escapes a control character as \b, \f or \u00xx; the
// reports have always written \u0008, \u000C and capital hex digits.
std::string Capital_Control_Escapes(const std::string& dumped)
{
    std::string out;
    out.reserve(dumped.size());
    for (std::size_t i = 0; i < dumped.size(); ++i) {
        // A lone backslash at the very end is copied unchanged.
        if (dumped[i] != '\\' || i + 1 == dumped.size()) {
            out += dumped[i];
            continue;
        }
        const char kind = dumped[++i];
        if (kind == 'b')
            out += "\\u0008";
        else if (kind == 'f')
            out += "\\u000C";
        else if (kind == 'u')
            for (out += "\\u"; i + 1 < dumped.size() && std::isxdigit(static_cast<unsigned char>(dumped[i + 1]));)
                out += static_cast<char>(std::toupper(static_cast<unsigned char>(dumped[++i])));
        else
            out += {'\\', kind};
    }
    return out;
}

std::string Quoted(const std::string& text)
{
    // Invalid UTF-8 is passed through UTF-16 and back first; the replace handler of dump covers
    // any invalid byte still left, and with ensure_ascii off, other characters stay as UTF-8.
    const std::string valid = Is_Valid_Utf8(text) ? text : Utf16_To_Utf8(Utf8_To_Utf16(text));
    return Capital_Control_Escapes(Json(valid).dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::string Fixed_Decimal(double value, int decimals)
{
    char text[64];
    // Fixed notation with the given count of digits after the point: 2.5 with 2 decimals gives
    // "2.50".
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    return std::string(text, end);
}

bool Path_Matches(std::string_view pattern, const std::vector<std::string>& path)
{
    for (const std::string& segment : path) {
        if (pattern.empty() || pattern[0] != '/')
            return false;
        pattern.remove_prefix(1);
        const std::string_view head = pattern.substr(0, pattern.find('/'));
        if (head != "*" && head != segment)
            return false;
        pattern.remove_prefix(head.size());
    }
    return pattern.empty();
}

class Json_Writer {
public:
    explicit Json_Writer(const Json_Layout& layout) : layout(layout) {}

    std::string Written(const Json& document)
    {
        Value(document);
        // The line break at the end of the whole document.
        return std::move(out) + "\n";
    }

private:
    const Json_Layout& layout;
    // Keys and array places from the top down to the item being written, pushed before the item
    // and popped after it, so Break_Here sees the item's own path.
    std::vector<std::string> path;
    std::string out;

    const Json_Break* Break_Here() const
    {
        // The first matching break wins, so the order of layout.breaks matters.
        for (const Json_Break& line_break : layout.breaks)
            if (Path_Matches(line_break.path, path))
                return &line_break;
        return nullptr;
    }

    // The comma and the space or line break ahead of an item at `path`.
    void Item_Start(bool first)
    {
        if (!first)
            out += ',';
        const Json_Break* line_break = Break_Here();
        // A break takes the place of the separating space; the comma still comes before it.
        if (line_break && !line_break->before.empty())
            out += line_break->before;
        else if (!first && layout.spaced)
            out += ' ';
    }

    void Close(char bracket, bool empty)
    {
        const Json_Break* line_break = Break_Here();
        // Runs after the last item is popped, so the path names the container itself.
        if (line_break && (!empty || line_break->close_empty))
            out += line_break->before_close;
        out += bracket;
    }

    void Value(const Json& value)
    {
        if (value.is_object()) {
            out += '{';
            bool first = true;
            for (const auto& [key, member] : value.items()) {
                path.push_back(key);
                Item_Start(first);
                out += Quoted(key) + (layout.spaced ? ": " : ":");
                Value(member);
                path.pop_back();
                first = false;
            }
            Close('}', value.empty());
        } else if (value.is_array()) {
            out += '[';
            for (std::size_t i = 0; i < value.size(); ++i) {
                path.push_back(std::to_string(i));
                Item_Start(i == 0);
                Value(value[i]);
                path.pop_back();
            }
            Close(']', value.empty());
        } else if (value.is_string()) {
            out += Quoted(value.get_ref<const std::string&>());
        } else if (value.is_number_float() && layout.decimals >= 0) {
            out += Fixed_Decimal(value.get<double>(), layout.decimals);
        } else {
            // Integers, booleans and null, written by nlohmann/json.
            out += value.dump();
        }
    }
};

}   // namespace

std::string Json_Report(const Json& document, const Json_Layout& layout)
{
    return Json_Writer(layout).Written(document);
}
