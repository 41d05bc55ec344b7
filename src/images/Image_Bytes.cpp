// Bounds-checked reads of image bytes through the compiler's Get_Le, with
// errors that name the file, field and offset.
#include "images/Image_Bytes.h"

#include <cstdio>

#include "compiler/Le_Bytes.h"
#include "platform/Text_Encoding.h"

std::string Image_Read_Error::Text() const
{
    return file + ", offset " + std::to_string(offset) + " (" + field + "): " + problem;
}

// The runtime_error message is the same Text(), so a handler that catches only std::runtime_error
// still gets the file, offset and field, while Error() keeps those parts apart.
Image_Read_Failure::Image_Read_Failure(Image_Read_Error error)
    : std::runtime_error(error.Text()), error_(std::move(error))
{
}

void Image_Bytes::Fail(std::size_t offset, std::string_view field, std::string problem) const
{
    throw Image_Read_Failure(Image_Read_Error{file_, std::string(field), offset, std::move(problem)});
}

void Image_Bytes::Need(std::size_t offset, std::size_t count, std::string_view field) const
{
    // Testing the offset against the size first lets the second test subtract without wrapping, so
    // offset plus count can never overflow and pass. With 100 bytes, offset 98 and count 4 fails
    // because 4 > 2. An offset of 150 is reported as 100, the end of the file.
    if (offset > bytes_.size() || count > bytes_.size() - offset)
        Fail(std::min(offset, bytes_.size()), field,
             "the file ends at offset " + std::to_string(bytes_.size()) + ", " + std::to_string(count)
                 + " bytes are needed from offset " + std::to_string(offset));
}

std::uint32_t Image_Bytes::Le(std::size_t offset, std::size_t width, std::string_view field) const
{
    Need(offset, width, field);
    return Get_Le(bytes_, offset, width);
}

std::string_view Image_Bytes::Raw(std::size_t offset, std::size_t count, std::string_view field) const
{
    Need(offset, count, field);
    // The view points into the caller's bytes and stays valid only as long as they do.
    return {reinterpret_cast<const char*>(bytes_.data()) + offset, count};
}

std::string_view Image_Bytes::Terminated(std::size_t offset, std::string_view field) const
{
    // A zero count still rejects an offset past the end; an offset equal to the size passes here,
    // skips the loop and fails below.
    Need(offset, 0, field);
    for (std::size_t end = offset; end < bytes_.size(); ++end)
        if (bytes_[end] == 0)
            return Raw(offset, end - offset, field);
    Fail(offset, field, "the text has no terminating zero byte before the end of the file");
}

std::string_view Image_Bytes::Text_Field(std::size_t offset, std::size_t length, std::string_view field) const
{
    std::string_view all = Raw(offset, length, field);
    // For an 8-byte field holding A, B and six zeros the text is AB; a field with no zero at all
    // is a text that fills it whole.
    std::size_t end = all.find('\0');
    if (end == std::string_view::npos)
        return all;
    for (std::size_t i = end; i < length; ++i)
        if (all[i] != '\0')
            Fail(offset + i, field, "byte " + std::to_string(static_cast<unsigned char>(all[i]))
                                        + " after the end of the text (the rest of the field must be zero)");
    return all.substr(0, end);
}

void Image_Bytes::Expect_Zero(std::size_t offset, std::size_t count, std::string_view field) const
{
    std::string_view all = Raw(offset, count, field);
    for (std::size_t i = 0; i < count; ++i)
        if (all[i] != '\0')
            Fail(offset + i, field, "holds " + std::to_string(static_cast<unsigned char>(all[i]))
                                        + " where the layout has 0");
}

std::string Device_Text(std::string_view bytes)
{
    // Each byte becomes the code point of the same value, which is exactly ISO 8859-1; the
    // unsigned char cast keeps bytes from 0x80 up from turning negative.
    std::u16string units(bytes.size(), u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]));
    return Utf16_To_Utf8(units);
}

std::string Hex32(std::uint32_t value)
{
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}
