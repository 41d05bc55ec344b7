// UTF-8 validation, UTF-16 conversion and Windows-1252 decoding.
#include <gtest/gtest.h>

#include "platform/Text_Encoding.h"

TEST(Text_Encoding, ValidatesUtf8)
{
    EXPECT_TRUE(Is_Valid_Utf8("plain"));
    EXPECT_TRUE(Is_Valid_Utf8("\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80"));
    // Every entry must fail. In "a\x80", the valid text before the bad byte must not let the whole
    // text pass.
    const char* invalid[] = {"\xFC", "\xC3", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\x80"};
    for (const char* bytes : invalid)
        EXPECT_FALSE(Is_Valid_Utf8(bytes)) << bytes;
}

TEST(Text_Encoding, CountsUtf16CodeUnitsAndRoundTrips)
{
    EXPECT_EQ(Utf16_Length("abc"), 3u);
    EXPECT_EQ(Utf16_Length("\xC3\xBC"), 1u);
    EXPECT_EQ(Utf16_Length("\xF0\x9F\x98\x80"), 2u);   // one emoji, a surrogate pair
    const std::string text = "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80";
    EXPECT_EQ(Utf16_To_Utf8(Utf8_To_Utf16(text)), text);
    // An undecodable byte becomes one replacement unit; it is neither dropped nor a failure.
    EXPECT_EQ(Utf8_To_Utf16("\xFF"), std::u16string(1, u'\uFFFD'));
}

TEST(Text_Encoding, DecodesTextFiles)
{
    // A leading byte-order mark picks the encoding and is removed from the result.
    EXPECT_EQ(Decode_Text_File("\xEF\xBB\xBF" "abc"), "abc");
    EXPECT_EQ(Decode_Text_File(std::string("\xFF\xFE" "a\0", 4)), "a");
    EXPECT_EQ(Decode_Text_File(std::string("\xFE\xFF\0a", 4)), "a");
    // With no mark, text that is not valid UTF-8 is read as Windows-1252 and re-encoded as UTF-8,
    // while valid UTF-8 is kept as it is.
    EXPECT_EQ(Decode_Text_File("\x80\xE4"), "\xE2\x82\xAC\xC3\xA4");   // euro, a-umlaut
    EXPECT_EQ(Decode_Text_File("\xC3\xA4"), "\xC3\xA4");
}
