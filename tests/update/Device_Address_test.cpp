// The remembered device address split into the four octet fields, and the
// fields joined back as typed.
#include <gtest/gtest.h>

#include "update/Device_Address.h"

namespace {

TEST(Device_Address, Splits_Valid_Addresses_Into_Trimmed_Parts)
{
    struct Case {
        const char* text;
        std::optional<Octet_Texts> parts;
    };
    // The cases show that Split_Ip_Address trims blanks, tabs and line ends around each field and
    // keeps leading zeros as typed. It refuses fewer or more than four fields, an empty field, a
    // value above 255, a sign, letters or a hex prefix.
    const Case cases[] = {
        {"192.168.2.205", Octet_Texts{"192", "168", "2", "205"}},
        {" 10 . 0 . 0 . 7 ", Octet_Texts{"10", "0", "0", "7"}},
        {"192.168.001.050", Octet_Texts{"192", "168", "001", "050"}},
        {"\t1.2.3.4\r\n", Octet_Texts{"1", "2", "3", "4"}},
        {"10.0.0", std::nullopt},
        {"10.0.0.256", std::nullopt},
        {"10.0.0.-1", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"1..3.4", std::nullopt},
        {"a.b.c.d", std::nullopt},
        {"1.2.3.0x4", std::nullopt},
        {"", std::nullopt},
        {"10", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Split_Ip_Address(c.text), c.parts) << "'" << c.text << "'";
}

TEST(Device_Address, Joins_The_Fields_As_Typed)
{
    EXPECT_EQ(Join_Ip_Address({"192", "168", "001", "050"}), "192.168.001.050");
    // Joining checks nothing: empty fields, spaces and letters pass through as they are, and each
    // of the four fields is separated by one dot.
    EXPECT_EQ(Join_Ip_Address({"", " 1", "x", ""}), ". 1.x.");
}

} // namespace
