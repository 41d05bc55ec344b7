// The IEC 61850 section of bank 2: a 54-byte header, the known-certificate
// table (only when it is active), the variable table, one zero byte that
// empty texts point at, and the pool of zero-terminated texts. The layout
// gives every address field its device address first; the writer then puts
// each text exactly where its address says, and checks that it does.
#include <bit>
#include <stdexcept>
#include <string>

#include "compiler/Bank_Layout.h"
#include "compiler/Bank_Serialise.h"
#include "compiler/Compile_Error.h"
#include "compiler/Le_Bytes.h"

namespace {

// The header is one 16-bit port followed by thirteen 32-bit fields, so 2 + 13 × 4 = 54 bytes, the
// sum Put_Header writes.
inline constexpr std::size_t Header_Size = 54;
// Each known-certificate entry is an address and a byte count, two 32-bit fields.
inline constexpr std::size_t Known_Cert_Entry_Size = 8;
// Each variable entry is seven 32-bit fields and two 16-bit fields: 28 + 4 = 32 bytes, as
// Put_Tables writes them.
inline constexpr std::size_t Variable_Entry_Size = 32;

// The device address of section offset `d`, cut to 32 bits.
std::uint32_t Address(std::uint32_t base, std::size_t d)
{
    return static_cast<std::uint32_t>(base + d);
}

// This is a count of bytes, not characters, and it leaves out the terminating zero. The header
// stores this count, while the lengths set by Place_Utf8 add one for the zero.
std::uint32_t Utf8_Count(const std::string& text)
{
    return static_cast<std::uint32_t>(text.size());
}

// A certificate or key in the pool: its UTF-8 bytes and a terminating zero;
// an empty text takes no room and points where `empty_address` says.
void Place_Utf8(const std::string& text, std::uint32_t& add, std::uint32_t& length, std::uint32_t base,
                std::size_t& d, std::uint32_t empty_address)
{
    // The length includes the zero even for an empty text, so an empty text gets length 1 although
    // it takes no room in the pool.
    length = Utf8_Count(text) + 1;
    if (text.empty()) {
        add = empty_address;
        return;
    }
    add = Address(base, d);
    d += length;
}

// A password or name in the pool: one byte per UTF-16 code unit and a zero.
void Place_Low_Byte(const std::string& text, std::uint32_t& add, std::uint32_t base, std::size_t& d,
                    std::uint32_t empty_address)
{
    if (text.empty()) {
        add = empty_address;
        return;
    }
    add = Address(base, d);
    d += Low_Byte_Length(text) + 1;
}

// Writes the section's parts in order and checks every text against the
// address the layout gave it.
class Section_Writer {
public:
    // `start_` is where the section begins in the buffer and `at_` is the absolute write position.
    // `base_` is the device address of `start_`, so `at_ - start_` maps back to a layout offset.
    Section_Writer(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t base)
        : bytes_(bytes), start_(offset), at_(offset), base_(base) {}

    void U16(std::uint32_t value) { Put_U16(bytes_, at_, value); at_ += 2; }
    void U32(std::uint32_t value) { Put_U32(bytes_, at_, value); at_ += 4; }
    void Zero_Byte() { Put_U8(bytes_, at_, 0); at_ += 1; }

    // An empty text writes nothing, matching the layout that gave it no room. A non-empty text
    // takes its size plus one zero, which is the length that Place_Utf8 and Place_Low_Byte added
    // to `d`.
    void Pool_Text(const std::string& pool_bytes, std::uint32_t add)
    {
        if (pool_bytes.empty())
            return;
        // This throws if Put_Pool's order or sizes drift from Lay_Out_IEC61850_Section's, for
        // example if a text is added in one function but not the other.
        if (add != Address(base_, at_ - start_))
            throw std::logic_error("IEC 61850 section: text placed away from its address");
        Put_Bytes(bytes_, at_, pool_bytes);
        at_ += pool_bytes.size();
        Zero_Byte();
    }
    std::size_t At() const { return at_; }

private:
    std::span<std::uint8_t> bytes_;
    std::size_t start_;
    std::size_t at_;
    std::uint32_t base_;
};

// The counts are byte counts without the terminating zero. The addresses must already be set by
// Lay_Out_IEC61850_Section.
void Put_Header(Section_Writer& out, const TIEC61850& server)
{
    const TTLS_Bank& tls = server.TLS_Data;
    out.U16(server.port);
    out.U32(server.TLS_Enable);
    out.U32(tls.key_add);
    out.U32(Utf8_Count(tls.key));
    out.U32(tls.Key_Password_Add);
    out.U32(tls.Server_Cert.Certificate_Add);
    out.U32(Utf8_Count(tls.Server_Cert.Certificate));
    out.U32(tls.Root_Cert.Certificate_Add);
    out.U32(Utf8_Count(tls.Root_Cert.Certificate));
    // Known_Cert_Num holds the full list size even when the table is inactive, so the header
    // writes 0 in that case.
    out.U32(Known_Cert_Table_Active(server) ? tls.Known_Cert_Num : 0);
    out.U32(tls.Known_Cert_Add);
    out.U32(server.Password_Add);
    out.U32(server.Var_Number);
    out.U32(server.Var_Add);
}

// Known certificates are written only when the table is active, matching the layout, which
// reserves room for them only then.
void Put_Tables(Section_Writer& out, const TIEC61850& server)
{
    if (Known_Cert_Table_Active(server)) {
        for (const TTLS_Certificate& certificate : server.TLS_Data.Known_Cert) {
            out.U32(certificate.Certificate_Add);
            out.U32(Utf8_Count(certificate.Certificate));
        }
    }
    for (const TIEC61850_Var& variable : server.Variables) {
        out.U32(variable.Name_Add);
        out.U32(variable.Data_Type);
        out.U32(variable.Position);
        out.U32(variable.Start_Bit);
        out.U32(variable.Length);
        out.U32(variable.Read_Only);
        // The factor goes into the image as its 32-bit pattern, unchanged, not as a converted
        // integer.
        out.U32(std::bit_cast<std::uint32_t>(variable.Multiplication_Factor));
        out.U16(variable.Operation);
        out.U16(variable.Options);
    }
}

// The texts must follow the exact order in which Lay_Out_IEC61850_Section placed them: key, key
// password, server certificate, root certificate, password, known certificates, then variable
// names.
void Put_Pool(Section_Writer& out, const TIEC61850& server)
{
    const TTLS_Bank& tls = server.TLS_Data;
    out.Pool_Text(tls.key, tls.key_add);
    out.Pool_Text(tls.Key_Password, tls.Key_Password_Add);
    out.Pool_Text(tls.Server_Cert.Certificate, tls.Server_Cert.Certificate_Add);
    out.Pool_Text(tls.Root_Cert.Certificate, tls.Root_Cert.Certificate_Add);
    out.Pool_Text(Low_Byte_Text(server.Password), server.Password_Add);
    if (Known_Cert_Table_Active(server))
        for (const TTLS_Certificate& certificate : tls.Known_Cert)
            out.Pool_Text(certificate.Certificate, certificate.Certificate_Add);
    for (const TIEC61850_Var& variable : server.Variables)
        out.Pool_Text(Low_Byte_Text(variable.Name), variable.Name_Add);
}

} // namespace

std::size_t Lay_Out_IEC61850_Section(TIEC61850& server, std::uint32_t base)
{
    TTLS_Bank& tls = server.TLS_Data;
    const bool active = Known_Cert_Table_Active(server);
    tls.Known_Cert_Num = static_cast<std::uint32_t>(tls.Known_Cert.size());
    server.Var_Number = static_cast<std::uint32_t>(server.Variables.size());

    std::size_t d = Header_Size;
    // Known_Cert_Add is set even when the table is inactive, and then it equals Var_Add. With base
    // 0x1000, an inactive table and two variables, both are 0x1036, the zero byte is at 0x1076 (54
    // + 64 = 118), and the first text starts at 0x1077.
    tls.Known_Cert_Add = Address(base, d);
    if (active)
        d += Known_Cert_Entry_Size * tls.Known_Cert.size();
    server.Var_Add = Address(base, d);
    d += Variable_Entry_Size * server.Variables.size();
    const std::uint32_t zero_byte = Address(base, d);
    d += 1;

    Place_Utf8(tls.key, tls.key_add, tls.Key_Length, base, d, zero_byte);
    std::uint32_t key_password_length = 0;
    // An empty key password points at address 0, not at the shared zero byte. Its length is
    // discarded because the header carries none.
    Place_Utf8(tls.Key_Password, tls.Key_Password_Add, key_password_length, base, d, 0);
    Place_Utf8(tls.Server_Cert.Certificate, tls.Server_Cert.Certificate_Add, tls.Server_Cert.Certificate_Length,
               base, d, zero_byte);
    Place_Utf8(tls.Root_Cert.Certificate, tls.Root_Cert.Certificate_Add, tls.Root_Cert.Certificate_Length, base,
               d, zero_byte);
    // An empty password likewise points at address 0.
    Place_Low_Byte(server.Password, server.Password_Add, base, d, 0);
    // While `d` is unchanged, an empty known certificate's address equals that of the next text
    // placed.
    if (active)
        for (TTLS_Certificate& certificate : tls.Known_Cert)   // an empty one points at the next text
            Place_Utf8(certificate.Certificate, certificate.Certificate_Add, certificate.Certificate_Length, base,
                       d, Address(base, d));
    // An empty variable name points at the address where the next name, if any, will start.
    for (TIEC61850_Var& variable : server.Variables)
        Place_Low_Byte(variable.Name, variable.Name_Add, base, d, Address(base, d));
    // This is the section length in bytes from its start, pool included.
    return d;
}

std::size_t Put_IEC61850_Section(TIEC61850& server, std::uint32_t base, std::vector<std::uint8_t>& bank2,
                                 std::size_t offset)
{
    const std::size_t length = Lay_Out_IEC61850_Section(server, base);
    // Testing `offset` first keeps `Bank2_Capacity - offset` from wrapping below zero.
    if (offset > Bank2_Capacity || length > Bank2_Capacity - offset)
        throw Compile_Error("The configuration image bank2.bin would be " + std::to_string(offset + length)
                            + " bytes long, more than the " + std::to_string(Bank2_Capacity)
                            + " bytes the device holds; shorten the TLS key, the certificates,"
                              " the password or the variable names");
    // The buffer only grows here; bytes already before or beyond the section are left as they
    // were.
    if (bank2.size() < offset + length)
        bank2.resize(offset + length, 0);
    Section_Writer out(bank2, offset, base);
    Put_Header(out, server);
    Put_Tables(out, server);
    // This is the shared zero byte between the tables and the pool, at the address that empty key
    // and certificate texts point to.
    out.Zero_Byte();
    Put_Pool(out, server);
    // The result is the absolute end offset in `bank2` (`offset` + length), not the section
    // length.
    return out.At();
}
