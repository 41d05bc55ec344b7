// The section is read in the order the compiler lays it out. The pool holds
// no lengths for the password and the variable names, so each of those runs
// up to the address of the next text in the pool (the end of the file for
// the last): a text may hold a zero byte of its own (a character whose low
// byte is zero), and only the byte before the next text must be zero.
#include "images/Section_Reader.h"

#include <bit>
#include <vector>

#include "compiler/Bank_Layout.h"

namespace {

// The header's last field, Var_Add, lies at 50 and is 4 bytes wide, so the header ends at 54.
constexpr std::size_t Header_Size = 54;
// A known certificate entry holds its address and its byte count, 4 bytes each.
constexpr std::size_t Known_Cert_Entry_Size = 8;
// A variable entry ends with Options, 2 bytes at 28 + 2 = 30, so each entry is 32 bytes.
constexpr std::size_t Variable_Entry_Size = 32;
// S is the section's offset in the file and A its address on the device; a file offset S + d has
// the device address A + d.
constexpr std::size_t S = IEC61850_Section_Offset;
constexpr std::uint32_t A = IEC61850_Section_Address;

// One text of the pool as the header or a table names it.
struct Pool_Text {
    std::string field;
    std::size_t address_offset;   // file offset of its address field
    std::uint32_t address;
    // Counted texts take their length from a count in the header or table; Optional texts (the
    // passwords) are absent when their address is 0; Name texts, the variable names, are always
    // placed; the last two run up to the next text.
    enum Kind { Counted, Optional, Name } kind;
    std::uint32_t count = 0;      // Counted: the UTF-8 byte count
    bool positional = true;       // its address is its place in the pool (false: the empty-text value)
    std::string* text = nullptr;
    bool low_byte = false;        // one byte per character (password, names)
};

// Counts and the known table's place stay here rather than in `server`, for the checks that
// follow.
struct Header {
    std::uint32_t key_count, server_count, root_count, known_num, known_add;
};

void Expect_Address(const Image_Bytes& bank2, std::size_t at, const std::string& field, std::uint32_t value,
                    std::uint32_t expected)
{
    if (value != expected)
        bank2.Fail(at, field, Hex32(value) + " where the layout puts " + Hex32(expected));
}

Header Read_Header(const Image_Bytes& bank2, TIEC61850& server)
{
    // All 54 header bytes must be present before any field is read; the port is the only 16-bit
    // field, and every later field is 32 bits.
    bank2.Need(S, Header_Size, "IEC 61850 section header");
    TTLS_Bank& tls = server.TLS_Data;
    server.port = static_cast<std::uint16_t>(bank2.U16(S + 0, "port"));
    server.TLS_Enable = bank2.U32(S + 2, "TLS_Enable");
    tls.key_add = bank2.U32(S + 6, "key_add");
    tls.Key_Password_Add = bank2.U32(S + 14, "Key_Password_Add");
    tls.Server_Cert.Certificate_Add = bank2.U32(S + 18, "Server_Cert address");
    tls.Root_Cert.Certificate_Add = bank2.U32(S + 26, "Root_Cert address");
    server.Password_Add = bank2.U32(S + 42, "Password_Add");
    server.Var_Number = bank2.U32(S + 46, "Var_Number");
    server.Var_Add = bank2.U32(S + 50, "Var_Add");
    return {bank2.U32(S + 10, "key byte count"), bank2.U32(S + 22, "Server_Cert byte count"),
            bank2.U32(S + 30, "Root_Cert byte count"), bank2.U32(S + 34, "Known_Cert_Num"),
            bank2.U32(S + 38, "Known_Cert_Add")};
}

// Fails unless `count` entries of `size` bytes fit between `d` and the end.
void Check_Table_Fits(const Image_Bytes& bank2, std::size_t count_at, const char* field, std::uint64_t count,
                      std::size_t size, std::size_t d)
{
    // The whole entries that fit between d and the end: with 100 bytes after S, d = 54 and 8-byte
    // entries, room is 5.
    const std::uint64_t room = (bank2.Size() - S - d) / size;
    if (count > room)
        bank2.Fail(count_at, field, std::to_string(count) + " entries of " + std::to_string(size)
                                        + " bytes do not fit in the file");
}

std::size_t Read_Known_Table(const Image_Bytes& bank2, TIEC61850& server, const Header& header)
{
    TTLS_Bank& tls = server.TLS_Data;
    // The known certificate table must begin right after the header.
    Expect_Address(bank2, S + 38, "Known_Cert_Add", header.known_add, A + Header_Size);
    tls.Known_Cert_Add = header.known_add;
    // The known table is only written when TLS_Enable is 1, so any other TLS_Enable requires a
    // count of 0.
    if (server.TLS_Enable != 1 && header.known_num != 0)
        bank2.Fail(S + 34, "Known_Cert_Num", std::to_string(header.known_num)
                                                 + " certificates, but the table is only written when TLS_Enable is 1");
    Check_Table_Fits(bank2, S + 34, "Known_Cert_Num", header.known_num, Known_Cert_Entry_Size, Header_Size);
    tls.Known_Cert_Num = header.known_num;
    tls.Known_Cert_En = header.known_num > 0 ? 1 : 0;
    // Only sized here; Read_Tables fills in each entry's address and length.
    tls.Known_Cert.resize(header.known_num);
    // The table's end: with two certificates, 54 + 16 = 70.
    return Header_Size + Known_Cert_Entry_Size * header.known_num;
}

std::string Variable_Field(std::size_t index, const char* field)
{
    return "variable " + std::to_string(index + 1) + ", " + field;
}

void Check_Variable(const Image_Bytes& bank2, std::size_t at, std::size_t index, const TIEC61850_Var& v)
{
    if (v.Data_Type != 2 && v.Data_Type != 4 && v.Data_Type != 6)
        bank2.Fail(at + 4, Variable_Field(index, "Data_Type"), std::to_string(v.Data_Type) + " is not 2, 4 or 6");
    if (v.Read_Only > 1)
        bank2.Fail(at + 20, Variable_Field(index, "Read_Only"), std::to_string(v.Read_Only) + " is not 0 or 1");
    if (v.Operation > 2)
        bank2.Fail(at + 28, Variable_Field(index, "Operation"), std::to_string(v.Operation) + " is not 0, 1 or 2");
    if (v.Options > 3)
        bank2.Fail(at + 30, Variable_Field(index, "Options"), "unknown bits in " + std::to_string(v.Options));
}

TIEC61850_Var Read_Variable(const Image_Bytes& bank2, std::size_t at, std::size_t index)
{
    TIEC61850_Var v;
    v.Name_Add = bank2.U32(at + 0, Variable_Field(index, "Name_Add"));
    v.Data_Type = bank2.U32(at + 4, Variable_Field(index, "Data_Type"));
    v.Position = bank2.U32(at + 8, Variable_Field(index, "Position"));
    v.Start_Bit = bank2.U32(at + 12, Variable_Field(index, "Start_Bit"));
    v.Length = bank2.U32(at + 16, Variable_Field(index, "Length"));
    v.Read_Only = bank2.U32(at + 20, Variable_Field(index, "Read_Only"));
    v.Multiplication_Factor = std::bit_cast<float>(bank2.U32(at + 24, Variable_Field(index, "Multiplication_Factor")));
    v.Operation = static_cast<std::uint16_t>(bank2.U16(at + 28, Variable_Field(index, "Operation")));
    v.Options = static_cast<std::uint16_t>(bank2.U16(at + 30, Variable_Field(index, "Options")));
    Check_Variable(bank2, at, index, v);
    return v;
}

// Reads both tables; returns d after the zero byte.
std::size_t Read_Tables(const Image_Bytes& bank2, TIEC61850& server, const Header& header)
{
    std::size_t d = Read_Known_Table(bank2, server, header);
    for (std::size_t i = 0; i < server.TLS_Data.Known_Cert.size(); ++i) {
        const std::size_t at = S + Header_Size + Known_Cert_Entry_Size * i;
        const std::string name = "known certificate " + std::to_string(i + 1);
        server.TLS_Data.Known_Cert[i].Certificate_Add = bank2.U32(at, name + " address");
        // The stored count leaves out the text's zero byte, and Certificate_Length includes it;
        // Pool_Order takes the 1 off again.
        server.TLS_Data.Known_Cert[i].Certificate_Length = bank2.U32(at + 4, name + " byte count") + 1;
    }
    // The variable table follows the known table directly: after two known certificates d = 70, so
    // Var_Add must be A + 70.
    Expect_Address(bank2, S + 50, "Var_Add", server.Var_Add, A + static_cast<std::uint32_t>(d));
    Check_Table_Fits(bank2, S + 46, "Var_Number", server.Var_Number, Variable_Entry_Size, d);
    for (std::size_t i = 0; i < server.Var_Number; ++i)
        server.Variables.push_back(Read_Variable(bank2, S + d + Variable_Entry_Size * i, i));
    d += Variable_Entry_Size * server.Var_Number;
    // One zero byte separates the tables from the pool; an empty key or certificate points at it.
    bank2.Expect_Zero(S + d, 1, "zero byte");
    return d + 1;
}

std::vector<Pool_Text> Pool_Order(TIEC61850& server, const Header& header)
{
    TTLS_Bank& tls = server.TLS_Data;
    std::vector<Pool_Text> pool;
    auto counted = [&](std::string field, std::size_t at, std::uint32_t add, std::uint32_t count, std::string* text,
                       bool empty_at_zero_byte) {
        // Only an empty key or certificate, when `empty_at_zero_byte` is set, is left out of the
        // pool's order.
        pool.push_back({std::move(field), at, add, Pool_Text::Counted, count, !(empty_at_zero_byte && count == 0),
                        text, false});
    };
    // The entries are listed in the order the pool lays the texts out (key, key password, server
    // and root certificates, password, known certificates, variable names); each placed text must
    // begin where the one before it ended.
    counted("key", S + 6, tls.key_add, header.key_count, &tls.key, true);
    // A Key_Password address of 0 means no password and takes no place in the pool.
    pool.push_back({"Key_Password", S + 14, tls.Key_Password_Add, Pool_Text::Optional, 0,
                    tls.Key_Password_Add != 0, &tls.Key_Password, false});
    counted("Server_Cert", S + 18, tls.Server_Cert.Certificate_Add, header.server_count, &tls.Server_Cert.Certificate,
            true);
    counted("Root_Cert", S + 26, tls.Root_Cert.Certificate_Add, header.root_count, &tls.Root_Cert.Certificate, true);
    pool.push_back({"Password", S + 42, server.Password_Add, Pool_Text::Optional, 0, server.Password_Add != 0,
                    &server.Password, true});
    // An empty known certificate stays in the pool's order, so its address must still equal the
    // current position.
    for (std::size_t i = 0; i < tls.Known_Cert.size(); ++i)
        counted("known certificate " + std::to_string(i + 1), S + Header_Size + Known_Cert_Entry_Size * i,
                tls.Known_Cert[i].Certificate_Add, tls.Known_Cert[i].Certificate_Length - 1,
                &tls.Known_Cert[i].Certificate, false);
    for (std::size_t i = 0; i < server.Variables.size(); ++i)
        pool.push_back({"variable " + std::to_string(i + 1) + ", Name", S + server.Var_Add - A + Variable_Entry_Size * i,
                        server.Variables[i].Name_Add, Pool_Text::Name, 0, true, &server.Variables[i].Name, true});
    return pool;
}

// Where the text after entry `i` begins: the next placed text's address, or
// the end of the file.
std::uint64_t Next_Start(const std::vector<Pool_Text>& pool, std::size_t i, const Image_Bytes& bank2)
{
    // Entries that are not placed are skipped, since their address is no place in the pool.
    for (std::size_t j = i + 1; j < pool.size(); ++j)
        if (pool[j].positional)
            return pool[j].address;
    // The end of the file, as a device address.
    return A + (bank2.Size() - S);
}

// Reads entry `i` at d (it is placed there); returns d after it.
std::size_t Read_Placed(const Image_Bytes& bank2, const std::vector<Pool_Text>& pool, std::size_t i, std::size_t d)
{
    const Pool_Text& entry = pool[i];
    Expect_Address(bank2, entry.address_offset, entry.field + " address", entry.address,
                   A + static_cast<std::uint32_t>(d));
    std::uint64_t length = 0;   // the text and its zero byte
    if (entry.kind == Pool_Text::Counted) {
        // A count of 0 takes no bytes; otherwise the text and its zero byte, so a count of 5 gives
        // 6.
        length = entry.count == 0 ? 0 : std::uint64_t{entry.count} + 1;
    } else {
        const std::uint64_t next = Next_Start(pool, i, bank2);
        // The texts must lie in the pool's order, so a following text that starts earlier cannot
        // be read.
        if (next < entry.address)
            bank2.Fail(entry.address_offset, entry.field + " address",
                       "the next text begins before it, at " + Hex32(static_cast<std::uint32_t>(next)));
        length = next - entry.address;
        // A nonzero address for a password promises a text, so a password with no room before the
        // next text fails; an empty variable name is allowed.
        if (length == 0 && entry.kind == Pool_Text::Optional)
            bank2.Fail(entry.address_offset, entry.field + " address", "points at an empty text");
    }
    if (length == 0)
        return d;
    std::string_view bytes = bank2.Raw(S + d, static_cast<std::size_t>(length), entry.field);
    // Only the last byte must be zero; zero bytes earlier in the run stay in the text.
    if (bytes.back() != '\0')
        bank2.Fail(S + d + bytes.size() - 1, entry.field, "the text does not end with a zero byte");
    bytes.remove_suffix(1);
    *entry.text = entry.low_byte ? Device_Text(bytes) : std::string(bytes);
    return d + static_cast<std::size_t>(length);
}

void Read_Pool(const Image_Bytes& bank2, TIEC61850& server, const Header& header, std::size_t d)
{
    // Read_Tables returns the position just after the zero byte, so the zero byte itself lies at d
    // - 1.
    const std::uint32_t zero_byte = A + static_cast<std::uint32_t>(d - 1);
    std::vector<Pool_Text> pool = Pool_Order(server, header);
    for (std::size_t i = 0; i < pool.size(); ++i) {
        if (pool[i].positional)
            d = Read_Placed(bank2, pool, i, d);
        else if (pool[i].kind == Pool_Text::Counted)   // an empty key or certificate points at the zero byte
            Expect_Address(bank2, pool[i].address_offset, pool[i].field + " address", pool[i].address, zero_byte);
    }
    // Every byte up to the end of the file must belong to some text.
    if (S + d != bank2.Size())
        bank2.Fail(S + d, "end of the IEC 61850 section", std::to_string(bank2.Size() - S - d)
                                                              + " bytes follow the section's last text");
}

} // namespace

void Read_IEC61850_Section(const Image_Bytes& bank2, TIEC61850& server)
{
    // Reset first, so nothing from an earlier read is left, for example in Variables, which
    // Read_Tables appends to.
    server = TIEC61850{};
    const Header header = Read_Header(bank2, server);
    const std::size_t d = Read_Tables(bank2, server, header);
    Read_Pool(bank2, server, header, d);
    TTLS_Bank& tls = server.TLS_Data;
    // The lengths include the zero byte, as the stored counts plus 1 do.
    tls.Key_Length = static_cast<std::uint32_t>(tls.key.size()) + 1;
    tls.Server_Cert.Certificate_Length = static_cast<std::uint32_t>(tls.Server_Cert.Certificate.size()) + 1;
    tls.Root_Cert.Certificate_Length = static_cast<std::uint32_t>(tls.Root_Cert.Certificate.size()) + 1;
}
