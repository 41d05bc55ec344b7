// Reading a configuration image: the one little-endian read primitive that
// mirrors the compiler's write primitive, wrapped so that every read is
// checked against the file's length first and a failure names the file, the
// field and the offset. No record is ever copied out of the bytes as memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// Why an image does not decode: "bank2.bin, offset 33846 (Var_Add): PROBLEM".
struct Image_Read_Error {
    std::string file;      // "bank1.bin" or "bank2.bin"
    std::string field;     // the field or part being read
    std::size_t offset = 0;
    std::string problem;

    std::string Text() const;
};

// Thrown inside the reader only; its callers get an Image_Read_Error value.
class Image_Read_Failure : public std::runtime_error {
public:
    explicit Image_Read_Failure(Image_Read_Error error);
    const Image_Read_Error& Error() const { return error_; }

private:
    Image_Read_Error error_;
};

// One image file's bytes under its name.
class Image_Bytes {
public:
    Image_Bytes(std::string_view file, std::span<const std::uint8_t> bytes) : file_(file), bytes_(bytes) {}

    std::size_t Size() const { return bytes_.size(); }
    const std::string& File() const { return file_; }

    // The `width`-byte (1 to 4) little-endian number at `offset`.
    std::uint32_t Le(std::size_t offset, std::size_t width, std::string_view field) const;
    std::uint32_t U8(std::size_t offset, std::string_view field) const { return Le(offset, 1, field); }
    std::uint32_t U16(std::size_t offset, std::string_view field) const { return Le(offset, 2, field); }
    std::uint32_t U32(std::size_t offset, std::string_view field) const { return Le(offset, 4, field); }

    // `count` raw bytes at `offset`.
    std::string_view Raw(std::size_t offset, std::size_t count, std::string_view field) const;

    // The bytes from `offset` up to the next zero byte (not included); fails
    // when the file ends first.
    std::string_view Terminated(std::size_t offset, std::string_view field) const;

    // A fixed-length text field: the bytes before its first zero; every byte
    // after that zero must be zero too.
    std::string_view Text_Field(std::size_t offset, std::size_t length, std::string_view field) const;

    // Fails unless `count` bytes from `offset` are all zero.
    void Expect_Zero(std::size_t offset, std::size_t count, std::string_view field) const;

    // Fails unless the file holds `count` bytes at `offset`.
    void Need(std::size_t offset, std::size_t count, std::string_view field) const;

    [[noreturn]] void Fail(std::size_t offset, std::string_view field, std::string problem) const;

private:
    std::string file_;
    std::span<const std::uint8_t> bytes_;
};

// A text of the device's one-byte character set (ISO 8859-1) as UTF-8.
std::string Device_Text(std::string_view bytes);

// "0x00088436".
std::string Hex32(std::uint32_t value);
