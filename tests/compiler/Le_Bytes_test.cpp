// The write primitive of the images: little-endian numbers, bounds, and the
// one-byte text fields.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "compiler/Le_Bytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Le_Bytes, Stores_Least_Significant_First_In_Field_Width)
{
    Bytes bytes(8, 0xEE);
    Put_U32(bytes, 0, 0x00088436);
    Put_U16(bytes, 4, 0x12345);   // kept to its low 16 bits
    Put_U8(bytes, 6, 300);        // 300 modulo 256
    EXPECT_EQ(bytes, (Bytes{0x36, 0x84, 0x08, 0x00, 0x45, 0x23, 0x2C, 0xEE}));
    EXPECT_EQ(Get_Le(bytes, 0, 4), 0x00088436u);
    EXPECT_EQ(Get_Le(bytes, 4, 2), 0x2345u);
}

TEST(Le_Bytes, Never_Writes_Past_The_Buffer)
{
    Bytes bytes(4, 0);
    EXPECT_THROW(Put_U32(bytes, 1, 1), std::out_of_range);
    EXPECT_THROW(Put_U8(bytes, 4, 1), std::out_of_range);
    EXPECT_THROW(Put_U16(bytes, static_cast<std::size_t>(-1), 1), std::out_of_range);
    EXPECT_THROW(Put_Bytes(bytes, 2, "abc"), std::out_of_range);
    EXPECT_THROW(Put_Text_Field(bytes, 0, 5, 5, "x"), std::out_of_range);
    EXPECT_EQ(bytes, Bytes(4, 0));
}

struct Text_Case {
    const char* text;
    std::size_t field;
    std::size_t limit;
    Bytes expected;
};

TEST(Le_Bytes, Text_Field_Is_Low_Byte_Per_Utf16_Unit_Cut_And_Zero_Filled)
{
    const Text_Case cases[] = {
        {"Gateway", 16, 15, {'G', 'a', 't', 'e', 'w', 'a', 'y', 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"caf\xC3\xA9", 6, 5, {'c', 'a', 'f', 0xE9, 0, 0}},            // U+00E9 as ISO 8859-1
        {"1\xE2\x82\xAC", 4, 3, {'1', 0xAC, 0, 0}},                     // U+20AC keeps its low byte
        {"\xF0\x9F\x98\x80", 4, 3, {0x3D, 0x00, 0, 0}},                 // two surrogates, low bytes 3D and 00
        {"ABCDEFGH", 4, 3, {'A', 'B', 'C', 0}},                         // cut at the limit
        {"ABCDEFGH", 4, 4, {'A', 'B', 'C', 'D'}},                       // a full field has no terminator
        {"", 3, 2, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        Bytes bytes(c.field + 2, 0xEE);
        Put_Text_Field(bytes, 1, c.field, c.limit, c.text);
        EXPECT_EQ(Bytes(bytes.begin() + 1, bytes.end() - 1), c.expected) << c.text;
        EXPECT_EQ(bytes.front(), 0xEE);
        EXPECT_EQ(bytes.back(), 0xEE);
    }
}

} // namespace
