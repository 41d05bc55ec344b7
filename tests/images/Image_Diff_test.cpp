// Comparing two configurations in the device's terms: pairs that differ in
// one field of each record kind give exactly their line; identical
// configurations give none; added and removed records are named on the
// count's line; secrets are compared but never shown.
#include <gtest/gtest.h>

#include "Image_Test_Support.h"
#include "images/Image_Diff.h"
#include "images/Image_Report.h"
#include "images/Image_Source.h"

namespace {

// The attribute list with one attribute set (replaced, or added at the end).
std::string With_Attribute(const std::string& attributes, const std::string& name, const std::string& value)
{
    const std::string key = name + "=\"";
    // The key ends with =" and must start the list or follow a blank, so "Address" never matches
    // inside IP_Address="…": rfind(key, 0) is only a prefix test, and find(" " + key) needs the
    // leading blank.
    std::size_t at = attributes.rfind(key, 0) == 0 ? 0 : attributes.find(" " + key);
    // An attribute not yet in the list is appended with one separating blank.
    if (at == std::string::npos)
        return attributes + " " + key + value + "\"";
    // A match from find(" " + key) points at the blank, so it is stepped over. A prefix match at 0
    // points at the name itself and stays.
    at += attributes[at] == ' ' ? 1 : 0;
    // The closing quote of the old value is searched for from just past the key's opening quote.
    const std::size_t end = attributes.find('"', at + key.size());
    // Everything through the opening quote is kept, then the new value, then the rest from the
    // closing quote on. For example, PollTime="1000" becomes PollTime="500".
    return attributes.substr(0, at + key.size()) + value + attributes.substr(end);
}

// Each member defaults to a baseline configuration with one read rule, one write rule, one
// variable and one known certificate. A test changes single members of a copy to get a second
// configuration that differs only there.
struct Config_Parts {
    Key_Values pargen = Default_ParGen();
    std::vector<std::string> read = {Attributes({{"IP_Address", "192.168.0.20"}, {"Slave_ID", "1"},
                                                 {"Type", "Holding Register"}, {"Address", "0"}, {"NPoint", "10"},
                                                 {"PollTime", "1000"}, {"MaxError", "3"}, {"Mnemonic", "Flow"}})};
    std::vector<std::string> write = {Attributes({{"IP_Address", "10.0.0.7"}, {"Slave_ID", "2"},
                                                  {"Type", "Coil Status"}, {"Address", "5"}, {"NPoint", "1"},
                                                  {"Position", "20"}, {"Mnemonic", "Pump"}})};
    std::vector<std::string> variables = {
        Attributes({{"Enable", "Y"}, {"Name", "V_Pressure"}, {"Type", "Float"}, {"Position", "10"}})};
    std::vector<std::string> certificates = {R"(Enable="Y" Certificate="C1")"};
};

// Both configurations are built in their own fixture folders and loaded for compiling, then listed
// and diffed. The function returns the change lines in the order Diff_Images gives them.
std::vector<std::string> Diff_Lines(const Config_Parts& a_parts, const Config_Parts& b_parts)
{
    // Index 0 is configuration A and index 1 is B, so one loop builds both.
    Config_Fixture configs[2];
    const Config_Parts* parts[2] = {&a_parts, &b_parts};
    Image_Source sources[2];
    for (int i = 0; i < 2; ++i) {
        configs[i].ParGen(parts[i]->pargen);
        configs[i].Rules(parts[i]->read, parts[i]->write);
        configs[i].Variables(parts[i]->variables);
        configs[i].Certificates(parts[i]->certificates);
        sources[i] = Load_Image_Source(configs[i].folder.Path(), Configuration_Use::Compile);
        // This is EXPECT rather than ASSERT because gtest's ASSERT macros return from the
        // function, which needs a void return type.
        EXPECT_TRUE(sources[i].ok) << sources[i].message;
    }
    std::vector<std::string> lines;
    for (const Image_Change& change : Diff_Images(List_Images(sources[0].records, sources[0].origins),
                                                  List_Images(sources[1].records, sources[1].origins)))
        lines.push_back(change.Line());
    // Same_Images must agree with the diff: it reports the same images exactly when no change line
    // is produced.
    EXPECT_EQ(lines.empty(), Same_Images(sources[0], sources[1]));
    return lines;
}

// what labels a failing case, change is applied to B only, and lines holds the expected change
// lines in order.
struct Diff_Case {
    const char* what;
    std::function<void(Config_Parts&)> change;   // made to B only
    std::vector<std::string> lines;
    // This defaults to empty so most cases can leave it out. The loop tests it before calling it.
    std::function<void(Config_Parts&)> both = {};   // made to A and B first
};

TEST(Image_Diff, One_Field_Of_Each_Record_Kind)
{
    // TLS and the known-certificate table are switched on only for the check after the loop. In
    // the last table case they stay off, and an added certificate gives no line.
    const Key_Values tls_on = {{"TLS_Server_Enable", "1"}, {"TLS_Server_Enable_Known_Cert", "1"}};
    const Diff_Case cases[] = {
        {"identical", [](Config_Parts&) {}, {}},
        {"parameter block", [](Config_Parts& p) { p.pargen = With(p.pargen, {{"IEC61850_Server_IP4", "11"}}); },
         {"parameters: IEC 61850 address 192.168.0.10 -> 192.168.0.11"}},
        {"a unit and a text",
         [](Config_Parts& p) {
             // Two fields of the parameter block changed at once give one line each, both of them
             // expected.
             p.pargen = With(p.pargen, {{"Modbus_TCP_Master_TimeOut", "500"}, {"IEC61850_Server_Name_Of_Server", "GW"}});
         },
         {"parameters: Modbus request time-out 1000 ms -> 500 ms", "parameters: IEC 61850 server name \"Gateway\" -> \"GW\""}},
        {"NTP server name", [](Config_Parts& p) { p.pargen = With(p.pargen, {{"NTP_Server_URL", "ntp"}}); },
         {"NTP server name: NTP_Name \"\" -> \"ntp\""}},
        {"read rule", [](Config_Parts& p) { p.read[0] = With_Attribute(p.read[0], "PollTime", "500"); },
         {"read rule 1 (Flow): PollTime 1000 -> 500"}},
        {"write rule", [](Config_Parts& p) { p.write[0] += R"( OnChange="Y")"; },
         {"write rule 1 (Pump): Flags none -> OnChange"}},
        {"read rule added",
         [](Config_Parts& p) { p.read.push_back(With_Attribute(With_Attribute(p.read[0], "Mnemonic", "Level"), "Address", "7")); },
         {"read rules: 1 -> 2 (added 2: Level)"}},
        {"write rule removed", [](Config_Parts& p) { p.write.clear(); }, {"write rules: 1 -> 0 (removed 1: Pump)"}},
        {"IEC 61850 server", [](Config_Parts& p) { p.pargen = With(p.pargen, {{"IEC61850_Server_Port", "103"}}); },
         {"IEC 61850 server: port 102 -> 103"}},
        {"secret set",
         [](Config_Parts& p) { p.pargen = With(p.pargen, {{"IEC61850_Server_Password", "b"}}); },
         {"IEC 61850 server: Password not set -> set, 1 byte"}},
        {"secret of the same length",
         [](Config_Parts& p) { p.pargen = With(p.pargen, {{"IEC61850_Server_Password", "b"}}); },
         {"IEC 61850 server: Password set, 1 byte -> set, 1 byte (other content)"},
         [](Config_Parts& p) { p.pargen = With(p.pargen, {{"IEC61850_Server_Password", "a"}}); }},
        {"variable", [](Config_Parts& p) { p.variables[0] = With_Attribute(p.variables[0], "Position", "12"); },
         {"variable 1 (V_Pressure): Position 10 -> 12"}},
        {"variable renamed", [](Config_Parts& p) { p.variables[0] = With_Attribute(p.variables[0], "Name", "V_P"); },
         {"variable 1 (V_P): Name \"V_Pressure\" -> \"V_P\""}},
        {"known certificates only count with TLS on",
         [](Config_Parts& p) { p.certificates.push_back(R"(Enable="Y" Certificate="C2")"); }, {}},
    };
    // Every case starts again from fresh default parts for A and B.
    for (const Diff_Case& diff : cases) {
        Config_Parts a, b;
        // The common change runs before B's own change. In "secret of the same length", A ends
        // with password "a" and B with "b", both 1 byte.
        if (diff.both) {
            diff.both(a);
            diff.both(b);
        }
        diff.change(b);
        // what names the case whose lines differ.
        EXPECT_EQ(Diff_Lines(a, b), diff.lines) << diff.what;
    }
    Config_Parts a, b;
    // A and B share the TLS settings, so the only differences are the certificates.
    a.pargen = b.pargen = With(Default_ParGen(), tls_on);
    // B's first certificate is replaced and a second one added. This gives the count line with the
    // added record and one field line for the changed one.
    b.certificates[0] = R"(Enable="Y" Certificate="C9")";
    b.certificates.push_back(R"(Enable="Y" Certificate="C2")");
    EXPECT_EQ(Diff_Lines(a, b), (std::vector<std::string>{"known certificates: 1 -> 2 (added 2)",
                                                          "known certificate 1: Certificate \"C1\" -> \"C9\""}));
}

// The TLS key, its password and the server password, each in two
// configurations with the same lengths but other content: no listing, text
// or JSON of inspect or diff shows one of them, only whether it is set and
// its length, and the diff says that the content changed.
TEST(Image_Diff, Secrets_Show_Only_Whether_Set_And_Their_Length)
{
    // The secrets on each side have the same lengths (12, 9 and 9 bytes) and differ only in their
    // content. Their lengths therefore match, and the diff can only report other content.
    const char* secrets[2][3] = {{"KEY-SECRET-A", "KEYPASS-A", "SRVPASS-A"}, {"KEY-SECRET-B", "KEYPASS-B", "SRVPASS-B"}};
    Config_Fixture configs[2];
    Image_Source sources[2];
    for (int i = 0; i < 2; ++i) {
        configs[i].ParGen(With(Default_ParGen(), {{"TLS_Server_Enable", "1"}, {"TLS_Server_Key", secrets[i][0]},
                                                  {"TLS_Server_Key_Password", secrets[i][1]},
                                                  {"IEC61850_Server_Password", secrets[i][2]}}));
        sources[i] = Load_Image_Source(configs[i].folder.Path(), Configuration_Use::Compile);
        // ASSERT can be used here because a TEST body returns void. A failed load stops the test
        // before the images are listed.
        ASSERT_TRUE(sources[i].ok) << sources[i].message;
    }
    const auto listed_a = List_Images(sources[0].records, sources[0].origins);
    const auto listed_b = List_Images(sources[1].records, sources[1].origins);
    const auto changes = Diff_Images(listed_a, listed_b);
    std::string listing;
    // Each field's name, raw value and shown text go into the listing, so a secret kept in either
    // value or shown is found below.
    for (const Listed_Record& record : listed_a)
        for (const Listed_Field& field : record.fields)
            listing += field.name + ": " + field.value + " | " + field.shown + "\n";
    const std::string outputs[] = {listing, Inspect_Text(sources[0], listed_a), Inspect_Json(sources[0], listed_a),
                                   Diff_Text(sources[0], sources[1], changes),
                                   Diff_Json(sources[0], sources[1], changes)};
    // Every secret of both sides is searched for in every output, so B's secrets are also looked
    // for in A's inspect outputs.
    for (const std::string& output : outputs)
        for (const auto& side : secrets)
            for (const char* secret : side)
                EXPECT_EQ(output.find(secret), std::string::npos) << secret << " shown in:\n" << output;
    const std::string text = Inspect_Text(sources[0], listed_a);
    // The lengths match the strings: "KEY-SECRET-A" is 12 bytes, and "KEYPASS-A" and "SRVPASS-A"
    // are 9 bytes each.
    for (const char* line : {"  key: set, 12 bytes\n", "  Key_Password: set, 9 bytes\n", "  Password: set, 9 bytes\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " missing in:\n" << text;
    std::vector<std::string> lines;
    for (const Image_Change& change : changes)
        lines.push_back(change.Line());
    // There are exactly three changes, one per secret, each with equal lengths marked as other
    // content.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "IEC 61850 server: key set, 12 bytes -> set, 12 bytes (other content)",
                         "IEC 61850 server: Key_Password set, 9 bytes -> set, 9 bytes (other content)",
                         "IEC 61850 server: Password set, 9 bytes -> set, 9 bytes (other content)"}));
    const std::string json = Diff_Json(sources[0], sources[1], changes);
    // The JSON form must carry the field name and the same set/length texts in its from and to
    // members.
    EXPECT_NE(json.find(R"x("field": "Key_Password", "from": "set, 9 bytes", "to": "set, 9 bytes (other content)")x"),
              std::string::npos)
        << json;
}

} // namespace
