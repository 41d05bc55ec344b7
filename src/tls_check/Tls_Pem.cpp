// PEM blocks through OpenSSL's own PEM and DER readers: one look at the
// first block (its label, its encryption header, what follows it), then the
// decoder for the kind of object the field is meant to hold.
#include "tls_check/Tls_Pem.h"

#include <cstring>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>

#include "table_kit/Grid_Data.h"

namespace {

struct Bio_Free {
    // Deleter for unique_ptr, so the BIO is freed on every return path.
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Bio_Ptr = std::unique_ptr<BIO, Bio_Free>;

Bio_Ptr Memory_Bio(std::string_view text)
{
    // A read-only memory BIO over the caller's text; the text must outlive the BIO.
    return Bio_Ptr(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
}

// The reason of the last OpenSSL error, and the error queue emptied, so
// that one reading never reports another's failure.
std::string Take_Error_Reason()
{
    // Reports the last queued error; with none, or none with a reason text, a generic reason is
    // given.
    unsigned long code = ERR_peek_last_error();
    std::string reason;
    if (const char* text = code ? ERR_reason_error_string(code) : nullptr)
        reason = text;
    ERR_clear_error();
    return reason.empty() ? "not a valid PEM block" : reason;
}

// The first PEM block: its label and decoded bytes, whether text follows it.
struct Pem_Block {
    Pem_Status status = Pem_Status::Ok;
    std::string label;
    std::string header;
    std::string der;
    bool trailing = false;
    std::string reason;
};

Pem_Block Read_First_Block(std::string_view text)
{
    Pem_Block block;
    // Blank text is Empty without calling OpenSSL.
    if (Is_Blank(text)) {
        block.status = Pem_Status::Empty;
        return block;
    }
    Bio_Ptr bio = Memory_Bio(text);
    char* name = nullptr;
    char* header = nullptr;
    unsigned char* data = nullptr;
    long length = 0;
    if (!bio || PEM_read_bio(bio.get(), &name, &header, &data, &length) != 1) {
        // A missing BEGIN line means the text is no PEM at all; any other failure, such as bad
        // base64, means a PEM block that cannot be read.
        bool no_start = ERR_GET_REASON(ERR_peek_last_error()) == PEM_R_NO_START_LINE;
        block.status = no_start ? Pem_Status::Not_Pem : Pem_Status::Not_Parsed;
        block.reason = Take_Error_Reason();
        return block;
    }
    block.label = name;
    block.header = header;
    // The decoded bytes are copied before OpenSSL's buffers are freed.
    block.der.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    OPENSSL_free(name);
    OPENSSL_free(header);
    OPENSSL_free(data);
    char* rest = nullptr;
    // After the first block is read, the BIO holds only what follows it; anything not blank there
    // counts as trailing text.
    long rest_length = BIO_get_mem_data(bio.get(), &rest);
    block.trailing = rest_length > 0 && !Is_Blank(std::string_view(rest, static_cast<std::size_t>(rest_length)));
    return block;
}

bool Ends_With(const std::string& text, std::string_view end)
{
    // Matches every private key label, for example "RSA PRIVATE KEY", "EC PRIVATE KEY" and
    // "ENCRYPTED PRIVATE KEY".
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool Is_Encrypted(const Pem_Block& block)
{
    if (block.label == "ENCRYPTED PRIVATE KEY")
        return true;
    EVP_CIPHER_INFO cipher{};
    // The header parser takes a writable buffer, so it is given a copy and the block stays const.
    std::string header = block.header;
    bool has_cipher = PEM_get_EVP_CIPHER_INFO(header.data(), &cipher) == 1 && cipher.cipher != nullptr;
    // Errors queued while parsing the header are cleared so a later Take_Error_Reason does not
    // report them.
    ERR_clear_error();
    return has_cipher;
}

// OpenSSL asks for the password through this; no password gives no key.
int Password_Callback(char* buffer, int size, int, void* user)
{
    const std::string& password = *static_cast<const std::string*>(user);
    // An empty password, or one larger than OpenSSL's buffer, returns 0, so an encrypted key is
    // not opened.
    if (password.empty() || static_cast<int>(password.size()) > size)
        return 0;
    std::memcpy(buffer, password.data(), password.size());
    return static_cast<int>(password.size());
}

} // namespace

Pem_Key Read_Pem_Key(std::string_view text, const std::string& password)
{
    Pem_Key result;
    Pem_Block block = Read_First_Block(text);
    result.status = block.status;
    result.trailing = block.trailing;
    result.reason = block.reason;
    if (block.status != Pem_Status::Ok)
        return result;
    if (!Ends_With(block.label, "PRIVATE KEY")) {
        result.status = Pem_Status::Not_Parsed;
        result.reason = "holds a " + block.label + " block, not a private key";
        return result;
    }
    result.encrypted = Is_Encrypted(block);
    Bio_Ptr bio = Memory_Bio(text);
    // A copy, because the callback gets the password through a non-const pointer.
    std::string pass = password;
    // The text is read again from its start, this time as a private key, with the password given
    // through the callback.
    result.key.reset(PEM_read_bio_PrivateKey(bio.get(), nullptr, Password_Callback, &pass));
    if (!result.key) {
        // A failure on an encrypted key is taken as a wrong or missing password; on a plain key,
        // as an unreadable key.
        result.status = result.encrypted ? Pem_Status::Wrong_Password : Pem_Status::Not_Parsed;
        result.reason = Take_Error_Reason();
    }
    return result;
}

Pem_Cert Read_Pem_Certificate(std::string_view text)
{
    Pem_Cert result;
    Pem_Block block = Read_First_Block(text);
    result.status = block.status;
    result.trailing = block.trailing;
    result.reason = block.reason;
    if (block.status != Pem_Status::Ok)
        return result;
    // A TRUSTED CERTIFICATE block carries trust settings after the certificate and needs the
    // auxiliary reader.
    const bool trusted = block.label == "TRUSTED CERTIFICATE";
    if (block.label != "CERTIFICATE" && block.label != "X509 CERTIFICATE" && !trusted) {
        result.status = Pem_Status::Not_Parsed;
        result.reason = "holds a " + block.label + " block, not a certificate";
        return result;
    }
    const auto* der = reinterpret_cast<const unsigned char*>(block.der.data());
    const long length = static_cast<long>(block.der.size());
    // The DER bytes from the first look are decoded directly, without reading the PEM text a
    // second time.
    result.cert.reset(trusted ? d2i_X509_AUX(nullptr, &der, length) : d2i_X509(nullptr, &der, length));
    if (!result.cert) {
        result.status = Pem_Status::Not_Parsed;
        result.reason = Take_Error_Reason();
    }
    return result;
}
