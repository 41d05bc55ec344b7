// Naming the decoded records: each field gets its identifier, its name, its
// value as text (numbers in decimal, addresses in hexadecimal, IPv4
// addresses dotted, flags and codes by name) and what a comparison looks at.
#include "images/Image_Listing.h"

#include <charconv>
#include <bit>

#include "images/Image_Bytes.h"
#include "images/Par_Block_Fields.h"

namespace {

constexpr std::size_t Summary_Length = 40;   // characters of a long text a line shows

std::string Byte_Count_Text(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

// The name equals the key, and value, shown and compare all hold the decimal text.
Listed_Field Number_Field(const std::string& key, std::uint32_t value, bool derived = false)
{
    std::string text = std::to_string(value);
    return {key, key, text, text, text, false, derived};
}

Listed_Field Named_Field(const std::string& key, const std::string& value, bool derived = false)
{
    return {key, key, value, value, value, false, derived};
}

// Addresses are always derived, so Diff_Fields skips them; they show as eight hex digits.
Listed_Field Address_Field(const std::string& key, std::uint32_t value)
{
    return Named_Field(key, Hex32(value), true);
}

// A text that may be long (a certificate): whole in JSON, its length and
// first characters on a line.
Listed_Field Text_Field(const std::string& key, const std::string& text)
{
    // A 1200-byte certificate shows as 1200 bytes, beginning, followed by its first 40 bytes in
    // quotes. Value and compare keep the whole text, so a change past those 40 bytes still differs
    // and gets the other-content note in a diff.
    std::string shown = text;
    if (text.size() > Summary_Length) {
        std::string head = text.substr(0, Summary_Length);
        shown = Byte_Count_Text(text.size()) + ", beginning " + Quoted_Text(head);
    }
    Listed_Field field{key, key, text, shown, text, true, false};
    // The summary already quotes its head, so only a text shown whole is marked for quoting.
    field.text = text.size() <= Summary_Length;
    return field;
}

Listed_Field Secret_Field(const std::string& key, const std::string& secret)
{
    // Value and shown hold only whether the secret is set and its length, for example set, 8
    // bytes. Compare holds the secret itself, so a diff notices a new secret of the same length.
    std::string state = secret.empty() ? "not set" : "set, " + Byte_Count_Text(secret.size());
    return {key, key, state, state, secret, false, false};
}

std::string Dotted(std::uint32_t address)
{
    // The most significant byte comes first: 0xC0A80001 gives 192.168.0.1.
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "."
           + std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

// Names follow the list's order and bits not in the list are ignored; a value with none of the
// listed bits reads none.
std::string Flag_Names(std::uint32_t flags, std::initializer_list<std::pair<std::uint32_t, const char*>> names)
{
    std::string text;
    for (const auto& [bit, name] : names)
        if (flags & bit)
            text += (text.empty() ? "" : ", ") + std::string(name);
    return text.empty() ? "none" : text;
}

std::string Function_Code_Text(std::uint8_t code)
{
    // Any code other than the eight listed keeps this name, so code 7 reads 7 (no function (type
    // not recognised)).
    const char* name = "no function (type not recognised)";
    switch (code) {
    case 1: name = "read coils"; break;
    case 2: name = "read discrete inputs"; break;
    case 3: name = "read holding registers"; break;
    case 4: name = "read input registers"; break;
    case 5: name = "write single coil"; break;
    case 6: name = "write single register"; break;
    case 15: name = "write multiple coils"; break;
    case 16: name = "write multiple registers"; break;
    default: break;
    }
    return std::to_string(code) + " (" + name + ")";
}

std::vector<Listed_Field> Rule_Fields(const Modbus_Rule& rule)
{
    return {Named_Field("IP_Address", Dotted(rule.Server_Address)), Number_Field("Port", rule.Port),
            Number_Field("Slave_ID", rule.Slave_ID), Named_Field("Function_Code", Function_Code_Text(rule.Function_Code)),
            Number_Field("Address", rule.Address), Number_Field("NPoint", rule.NPoint),
            Number_Field("Byte_Count", rule.Byte_Count), Number_Field("PollTime", rule.PollTime),
            Number_Field("MaxError", rule.MaxError), Number_Field("Position", rule.Position),
            Number_Field("Bit", rule.Bit),
            Named_Field("Flags", Flag_Names(rule.Flags, {{Rule_Flag_OnChange, "OnChange"}, {Rule_Flag_Swap, "Swap"},
                                                          {Rule_Flag_SwapWord, "SwapWord"}, {Rule_Flag_OnCMD, "OnCMD"}}))};
}

enum class Rule_Section { Read, Write, Open };

Rule_Section Section_Of_Code(std::uint8_t code)
{
    if (code >= 1 && code <= 4)
        return Rule_Section::Read;
    if (code == 5 || code == 6 || code == 15 || code == 16)
        return Rule_Section::Write;
    return Rule_Section::Open;
}

// Read rules come first: a rule of open code before a read rule is a read
// rule, one after a write rule is a write rule.
std::vector<Rule_Section> Rule_Sections(const std::vector<Modbus_Rule>& rules,
                                        const std::vector<Modbus_Rule_Origin>& origins)
{
    // Origins are used only when there is exactly one per rule; a list of any other length is
    // ignored and sections are inferred from the codes.
    std::vector<Rule_Section> sections(rules.size(), Rule_Section::Open);
    if (origins.size() == rules.size()) {
        for (std::size_t i = 0; i < rules.size(); ++i)
            sections[i] = origins[i].Write ? Rule_Section::Write : Rule_Section::Read;
        return sections;
    }
    for (std::size_t i = 0; i < rules.size(); ++i)
        sections[i] = Section_Of_Code(rules[i].Function_Code);
    // An open rule becomes a read rule if any later rule has a read code, otherwise a write rule
    // if any earlier rule has a write code; otherwise it stays open. Neighbours count by their own
    // codes, not their inferred sections. Codes 0, 3, 6, 0 give read, read, write, write, while
    // codes 3, 0, 6 leave the middle rule open.
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (sections[i] != Rule_Section::Open)
            continue;
        for (std::size_t j = i + 1; j < rules.size() && sections[i] == Rule_Section::Open; ++j)
            if (Section_Of_Code(rules[j].Function_Code) == Rule_Section::Read)
                sections[i] = Rule_Section::Read;
        for (std::size_t j = 0; j < i && sections[i] == Rule_Section::Open; ++j)
            if (Section_Of_Code(rules[j].Function_Code) == Rule_Section::Write)
                sections[i] = Rule_Section::Write;
    }
    return sections;
}

void List_Rules(const Compiler_Records& records, const std::vector<Modbus_Rule_Origin>& origins,
                std::vector<Listed_Record>& out)
{
    const std::vector<Rule_Section> sections = Rule_Sections(records.Rule_Table, origins);
    // The cast relies on the enum order Read, Write, Open matching counts and groups. Read and
    // write rules are numbered from 1 within their section, and an open rule by its place in the
    // whole table: sections read, open, write give read rule 1, rule 2 and write rule 1.
    std::size_t counts[3] = {0, 0, 0};
    for (std::size_t i = 0; i < records.Rule_Table.size(); ++i) {
        const auto section = static_cast<std::size_t>(sections[i]);
        static const char* groups[3] = {"read rules", "write rules", "rules"};
        Listed_Record record{groups[section], section == 2 ? i + 1 : ++counts[section], "",
                             Rule_Fields(records.Rule_Table[i])};
        // Labels, like sections, come from origins only when there is one entry per rule.
        if (origins.size() == records.Rule_Table.size())
            record.label = origins[i].Mnemonic;
        out.push_back(std::move(record));
    }
}

std::string Float_Text(float value)
{
    char text[32];
    // to_chars without a format gives the shortest text that reads back as the same float, so 0.1f
    // shows as 0.1.
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

Listed_Record Variable_Record(const TIEC61850_Var& v, std::size_t number)
{
    // Only types 2, 4 and 6 have names; the other entries are empty so that, like any type from 7
    // up, they show as the bare number. Operations past 2 likewise show only their number.
    static const char* types[] = {"", "", "2 (DIGITAL (BIT))", "", "4 (INT)", "", "6 (FLOAT)"};
    static const char* operations[] = {"0 (none)", "1 (INT TO FLOAT)", "2 (FLOAT TO INT)"};
    Listed_Field name = Text_Field("Name", v.Name);
    // The variable's name is both its label, which Title() shows, and its first field.
    return {"variables", number, v.Name,
            {name, Address_Field("Name_Add", v.Name_Add),
             Named_Field("Data_Type", v.Data_Type < 7 && *types[v.Data_Type] ? types[v.Data_Type]
                                                                              : std::to_string(v.Data_Type)),
             Number_Field("Position", v.Position), Number_Field("Start_Bit", v.Start_Bit),
             Number_Field("Length", v.Length), Number_Field("Read_Only", v.Read_Only),
             Named_Field("Multiplication_Factor", Float_Text(v.Multiplication_Factor)),
             Named_Field("Operation", v.Operation < 3 ? operations[v.Operation] : std::to_string(v.Operation)),
             Named_Field("Options", Flag_Names(v.Options, {{1, "Swap"}, {2, "SwapWord"}}))}};
}

Listed_Record Server_Record(const TIEC61850& s)
{
    const TTLS_Bank& tls = s.TLS_Data;
    // The byte counts come from the texts' lengths and are marked derived, so a diff reports the
    // changed text and not its count.
    auto count = [](const std::string& text) { return static_cast<std::uint32_t>(text.size()); };
    return {"IEC 61850 server", 0, "",
            {Number_Field("port", s.port), Number_Field("TLS_Enable", s.TLS_Enable), Secret_Field("key", tls.key),
             Address_Field("key_add", tls.key_add), Number_Field("key byte count", count(tls.key), true),
             Secret_Field("Key_Password", tls.Key_Password), Address_Field("Key_Password_Add", tls.Key_Password_Add),
             Text_Field("Server_Cert", tls.Server_Cert.Certificate),
             Address_Field("Server_Cert address", tls.Server_Cert.Certificate_Add),
             Number_Field("Server_Cert byte count", count(tls.Server_Cert.Certificate), true),
             Text_Field("Root_Cert", tls.Root_Cert.Certificate),
             Address_Field("Root_Cert address", tls.Root_Cert.Certificate_Add),
             Number_Field("Root_Cert byte count", count(tls.Root_Cert.Certificate), true),
             Number_Field("Known_Cert_Num", tls.Known_Cert_Num, true), Address_Field("Known_Cert_Add", tls.Known_Cert_Add),
             Secret_Field("Password", s.Password), Address_Field("Password_Add", s.Password_Add),
             Number_Field("Var_Number", s.Var_Number, true), Address_Field("Var_Add", s.Var_Add)}};
}

Listed_Record Parameters_Record(const Par_Block& block)
{
    // Fields follow Par_Block_Fields() in its order; a unit goes only into the shown text, so
    // value and compare stay bare and a unit never decides a difference.
    Listed_Record record{"parameters", 0, "", {}};
    for (const Par_Field& field : Par_Block_Fields()) {
        std::string value = Par_Field_Value(block, field);
        std::string shown = *field.unit ? value + " " + field.unit : value;
        bool text = field.kind == Par_Field_Kind::Text || field.kind == Par_Field_Kind::Version;
        record.fields.push_back({field.key, field.name, value, shown, value, text, field.derived});
    }
    return record;
}

} // namespace

std::string Listed_Record::Title() const
{
    // Number 0 marks a single record, titled by its group alone; any other number follows the
    // singular group name.
    std::string title = number == 0 ? group : Group_Singular(group) + " " + std::to_string(number);
    if (!label.empty())
        title += " (" + label + ")";
    return title;
}

std::string Group_Singular(const std::string& group)
{
    // Only one trailing s is dropped: known certificates becomes known certificate, while IEC
    // 61850 server stays as it is.
    return !group.empty() && group.back() == 's' ? group.substr(0, group.size() - 1) : group;
}

std::string Quoted_Text(const std::string& text)
{
    std::string quoted = "\"";
    for (unsigned char c : text) {
        // Quotes and backslashes get a backslash, and control bytes and 0x7F become \x with two
        // upper-case hex digits (a tab is \x09). Bytes from 0x80 pass unchanged, so UTF-8 text
        // stays whole.
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            static const char hex[] = "0123456789ABCDEF";
            quoted += "\\x";
            quoted += hex[c >> 4];
            quoted += hex[c & 15];
        } else {
            quoted += static_cast<char>(c);
        }
    }
    return quoted + "\"";
}

std::vector<Listed_Record> List_Images(const Compiler_Records& records,
                                       const std::vector<Modbus_Rule_Origin>& origins)
{
    std::vector<Listed_Record> out;
    // Records are appended in a fixed order, and Diff_Images orders groups by first appearance, so
    // this is also the order of a diff.
    out.push_back(Parameters_Record(records.Block));
    Listed_Field ntp = Text_Field("NTP_Name", records.NTP_Name);
    out.push_back({"NTP server name", 0, "", {ntp}});
    List_Rules(records, origins, out);
    out.push_back(Server_Record(records.Server));
    const TTLS_Bank& tls = records.Server.TLS_Data;
    for (std::size_t i = 0; i < tls.Known_Cert.size(); ++i)
        out.push_back({"known certificates", i + 1, "",
                       {Text_Field("Certificate", tls.Known_Cert[i].Certificate),
                        Address_Field("Certificate_Add", tls.Known_Cert[i].Certificate_Add),
                        Number_Field("byte count", tls.Known_Cert[i].Certificate_Length - 1, true)}});
    for (std::size_t i = 0; i < records.Server.Variables.size(); ++i)
        out.push_back(Variable_Record(records.Server.Variables[i], i + 1));
    return out;
}
