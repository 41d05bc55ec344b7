// The checks the parser leaves out. They stay cheap for the files the tool
// writes: the raw checks look only at the text around the root element,
// unless a '&' occurs; the attribute check compares names only when a short
// key of them repeats within one element, and leaves out the rows a reader
// checks itself.
#include "platform/Xml_Well_Formed.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

std::string At(std::string_view what, std::size_t offset)
{
    return std::string(what) + " at offset " + std::to_string(offset);
}

bool Is_Blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool Is_Name_Char(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x80 || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '_'
           || c == ':' || c == '-' || c == '.';
}

bool Starts(std::string_view text, std::size_t at, std::string_view what)
{
    return text.substr(at, what.size()) == what;
}

// The end of a document type declaration that begins at `at`, internal
// subset included; npos when it does not end.
std::size_t Doctype_End(std::string_view text, std::size_t at)
{
    int depth = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        if (text[i] == '[')
            ++depth;
        else if (text[i] == ']')
            --depth;
        else if (text[i] == '>' && depth <= 0)
            return i + 1;
    }
    return std::string_view::npos;
}

// Past the comment, processing instruction or document type declaration at
// `at`; `at` itself when none begins there; npos when one does not end (the
// parser reports that).
std::size_t Skip_Markup(std::string_view text, std::size_t at)
{
    auto past = [&](std::string_view close) {
        std::size_t end = text.find(close, at + 2);
        return end == std::string_view::npos ? end : end + close.size();
    };
    if (Starts(text, at, "<!--"))
        return past("-->");
    if (Starts(text, at, "<?"))
        return past("?>");
    if (Starts(text, at, "<!DOCTYPE"))
        return Doctype_End(text, at);
    return at;
}

// Before the root: only blanks, the declaration, comments, processing
// instructions and a document type declaration.
std::optional<std::string> Prolog_Fault(std::string_view text, std::size_t at)
{
    for (;;) {
        while (at < text.size() && Is_Blank(text[at]))
            ++at;
        if (at >= text.size())
            return std::nullopt;
        std::size_t next = Skip_Markup(text, at);
        if (next == std::string_view::npos)
            return std::nullopt;
        if (next != at) {
            at = next;
            continue;
        }
        if (text[at] == '<' && at + 1 < text.size() && Is_Name_Char(text[at + 1]))
            return std::nullopt;
        return At("text before the root element", at);
    }
}

// After the root, read backwards: only blanks, comments and processing
// instructions, and before them the root's end, "/>" or "</NAME>".
std::optional<std::string> Epilog_Fault(std::string_view text, std::size_t start)
{
    std::size_t end = text.size();
    for (;;) {
        while (end > start && Is_Blank(text[end - 1]))
            --end;
        std::string_view head = text.substr(start, end - start);
        std::size_t open = std::string_view::npos;
        if (head.ends_with("-->"))
            open = head.rfind("<!--", head.size() - 3);
        else if (head.ends_with("?>"))
            open = head.rfind("<?", head.size() - 2);
        if (open == std::string_view::npos)
            break;
        end = start + open;
    }
    if (end == start)
        return std::nullopt;   // no root at all: the parser says so
    std::size_t at = end - 1;
    if (text[at] == '>') {
        std::size_t i = at;
        while (i > start && Is_Blank(text[i - 1]))
            --i;
        if (i > start && text[i - 1] == '/')
            return std::nullopt;
        while (i > start && Is_Name_Char(text[i - 1]))
            --i;
        if (i >= start + 2 && text[i - 1] == '/' && text[i - 2] == '<')
            return std::nullopt;
    }
    return At("text after the root element", at);
}

bool Is_Xml_Char(std::uint32_t code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
           || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// The length of the well-formed reference at `at` (which holds '&'), or 0.
std::size_t Reference_Length(std::string_view text, std::size_t at)
{
    for (std::string_view name : {"&lt;", "&gt;", "&amp;", "&apos;", "&quot;"})
        if (Starts(text, at, name))
            return name.size();
    if (!Starts(text, at, "&#"))
        return 0;
    const bool hex = Starts(text, at, "&#x");
    std::size_t i = at + (hex ? 3 : 2);
    std::uint32_t code = 0;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] != ';'; ++i, ++digits) {
        const char c = text[i];
        int value = c >= '0' && c <= '9' ? c - '0'
                    : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                  : -1;
        if (value < 0 || code > 0x10FFFF)
            return 0;
        code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(value);
    }
    if (i >= text.size() || digits == 0 || !Is_Xml_Char(code))
        return 0;
    return i + 1 - at;
}

// Past the tag that begins at `at`, checking the references inside its
// quoted attribute values; npos when it does not end.
std::size_t Skip_Tag(std::string_view text, std::size_t at, std::optional<std::string>& fault)
{
    std::size_t i = at + 1;
    for (;;) {
        i = text.find_first_of("\"'>", i);
        if (i == std::string_view::npos || text[i] == '>')
            return i == std::string_view::npos ? i : i + 1;
        const char quote = text[i];
        const char stops[] = {quote, '&', '\0'};
        for (i = text.find_first_of(stops, i + 1); i != std::string_view::npos && text[i] == '&';
             i = text.find_first_of(stops, i + 1)) {
            if (Reference_Length(text, i) == 0) {
                fault = At("broken reference", i);
                return std::string_view::npos;
            }
        }
        if (i == std::string_view::npos)
            return i;
        ++i;
    }
}

// Every '&' in text and attribute values begins a well-formed reference to
// a character or to one of the five predefined entities (no others are
// declared). Comments, CDATA sections and processing instructions hold '&'
// freely.
std::optional<std::string> Reference_Fault(std::string_view text)
{
    std::optional<std::string> fault;
    std::size_t i = 0;
    while ((i = text.find_first_of("<&", i)) != std::string_view::npos) {
        if (text[i] == '&') {
            std::size_t length = Reference_Length(text, i);
            if (length == 0)
                return At("broken reference", i);
            i += length;
            continue;
        }
        std::size_t next = Starts(text, i, "<![CDATA[") ? text.find("]]>", i) : Skip_Markup(text, i);
        if (next == i)
            next = Skip_Tag(text, i, fault);
        if (fault || next == std::string_view::npos)
            return fault;
        i = next;
    }
    return std::nullopt;
}

// The nodes whose element children are rows their reader checks; none
// without `rows`.
std::vector<pugi::xml_node> Row_Parents(const pugi::xml_document& doc, const Rows_Checked_By_Reader* rows)
{
    if (rows == nullptr)
        return {};
    if (rows->Sections.empty())
        return {doc.first_child()};
    std::vector<pugi::xml_node> parents;
    for (const char* section : rows->Sections)
        if (pugi::xml_node parent = doc.first_child().child(section))
            parents.push_back(parent);
    return parents;
}

} // namespace

// A name's key (its length, first and last character) goes into a small
// bit set; only a key whose bit is taken is looked for among the keys
// before it, and only an equal key compares the names themselves. Elements
// with more attributes than are remembered compare the rest name by name.
bool Has_Repeated_Attribute(pugi::xml_node element)
{
    constexpr std::size_t Remembered = 32;
    std::uint32_t keys[Remembered];
    const char* names[Remembered];
    std::size_t count = 0;
    std::uint64_t taken = 0;
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        const char* name = attribute.name();
        const std::size_t length = std::strlen(name);
        const std::uint32_t key = static_cast<std::uint32_t>(length << 16)
                                  | static_cast<std::uint32_t>(static_cast<unsigned char>(name[0]) << 8)
                                  | static_cast<unsigned char>(length > 0 ? name[length - 1] : 0);
        const std::uint64_t bit = std::uint64_t{1} << ((key * 0x9E3779B1u) >> 26);
        if ((taken & bit) != 0)
            for (std::size_t i = 0; i < count; ++i)
                if (keys[i] == key && std::strcmp(names[i], name) == 0)
                    return true;
        taken |= bit;
        if (count == Remembered) {
            for (pugi::xml_attribute before = element.first_attribute(); before != attribute;
                 before = before.next_attribute())
                if (std::strcmp(before.name(), name) == 0)
                    return true;
            continue;
        }
        keys[count] = key;
        names[count++] = name;
    }
    return false;
}

std::string Repeated_Attribute_Fault(pugi::xml_node element)
{
    return std::string("an attribute twice in <") + element.name() + ">";
}

namespace {

// The first element in document order that names an attribute twice; the
// rows of `row_parents` are not looked at themselves, only what they hold.
// Walked without recursion, so that no nesting depth exhausts the stack.
pugi::xml_node Element_With_Repeated_Attribute(const pugi::xml_document& doc,
                                               std::span<const pugi::xml_node> row_parents)
{
    auto holds_rows = [&](pugi::xml_node parent) {
        return std::find(row_parents.begin(), row_parents.end(), parent) != row_parents.end();
    };
    pugi::xml_node parent = doc, node = doc.first_child();
    bool in_rows = holds_rows(parent);
    while (node) {
        if (!in_rows && node.type() == pugi::node_element && Has_Repeated_Attribute(node))
            return node;
        if (pugi::xml_node child = node.first_child()) {   // only elements hold nodes
            parent = node;
            in_rows = holds_rows(parent);
            node = child;
            continue;
        }
        pugi::xml_node next = node.next_sibling();
        if (!next) {
            for (; !next && parent != doc; parent = parent.parent())
                next = parent.next_sibling();
            in_rows = holds_rows(parent);
        }
        node = next;
    }
    return {};
}

} // namespace

std::optional<std::string> Raw_Xml_Fault(std::string_view text)
{
    const std::size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    if (auto fault = Prolog_Fault(text, start))
        return fault;
    if (auto fault = Epilog_Fault(text, start))
        return fault;
    if (std::memchr(text.data(), '&', text.size()) != nullptr)
        return Reference_Fault(text);
    return std::nullopt;
}

std::optional<std::string> Parsed_Xml_Fault(const pugi::xml_document& doc, const Rows_Checked_By_Reader* rows)
{
    int elements = 0;
    for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element && ++elements > 1)
            return std::string("a second top-level element <") + node.name() + ">";
        if (node.type() == pugi::node_declaration && node != doc.first_child())
            return std::string("an XML declaration that is not at the start");
    }
    if (pugi::xml_node element = Element_With_Repeated_Attribute(doc, Row_Parents(doc, rows)))
        return Repeated_Attribute_Fault(element);
    return std::nullopt;
}
