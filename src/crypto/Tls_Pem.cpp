// PEM blocks through OpenSSL's own PEM and DER readers: one look at the
// first block (its label, its encryption header, what follows it), then the
// decoder for the kind of object the field is meant to hold.
#include "crypto/Tls_Pem.h"

#include <cstdio>
#include <cstring>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evperr.h>
#include <openssl/pem.h>

#include "platform/Text_Compare.h"

namespace {

struct Bio_Free {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Bio_Ptr = std::unique_ptr<BIO, Bio_Free>;

Bio_Ptr Memory_Bio(std::string_view text)
{
    return Bio_Ptr(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
}

// The reason of the last OpenSSL error, the error queue left as it is.
std::string Last_Error_Reason()
{
    unsigned long code = ERR_peek_last_error();
    std::string reason;
    if (const char* text = code ? ERR_reason_error_string(code) : nullptr)
        reason = text;
    return reason.empty() ? "not a valid PEM block" : reason;
}

// The same, and the error queue emptied, so that one reading never reports
// another's failure.
std::string Take_Error_Reason()
{
    std::string reason = Last_Error_Reason();
    ERR_clear_error();
    return reason;
}

// The first PEM block: its label and decoded bytes, whether text follows it.
struct Pem_Block {
    Pem_Status status = Pem_Status::Ok;
    std::string label;
    std::string header;
    std::string der;
    std::string_view text;   // the text from the block's first line on
    bool trailing = false;
    std::string reason;
};

// What is left of a memory BIO's text.
std::string_view Rest_Of(BIO* bio)
{
    char* rest = nullptr;
    long rest_length = BIO_get_mem_data(bio, &rest);
    return rest_length > 0 ? std::string_view(rest, static_cast<std::size_t>(rest_length)) : std::string_view();
}

// The next block of `bio` into `block`; false with the status and reason
// when there is none or it does not decode.
bool Read_Next_Block(BIO* bio, Pem_Block& block)
{
    block.text = Rest_Of(bio);
    char* name = nullptr;
    char* header = nullptr;
    unsigned char* data = nullptr;
    long length = 0;
    if (PEM_read_bio(bio, &name, &header, &data, &length) != 1) {
        bool no_start = ERR_GET_REASON(ERR_peek_last_error()) == PEM_R_NO_START_LINE;
        block.status = no_start ? Pem_Status::Not_Pem : Pem_Status::Not_Parsed;
        block.reason = Take_Error_Reason();
        return false;
    }
    block.label = name;
    block.header = header;
    block.der.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    OPENSSL_free(name);
    OPENSSL_free(header);
    OPENSSL_free(data);
    return true;
}

bool Ends_With(const std::string& text, std::string_view end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The first block of `text`, or with `skip_parameters` the first block
// after the parameter blocks that may come before a key.
Pem_Block Read_First_Block(std::string_view text, bool skip_parameters = false)
{
    Pem_Block block;
    if (Trim(text).empty()) {
        block.status = Pem_Status::Empty;
        return block;
    }
    Bio_Ptr bio = Memory_Bio(text);
    if (!bio || !Read_Next_Block(bio.get(), block))
        return block;
    while (skip_parameters && Ends_With(block.label, " PARAMETERS") && !Trim(Rest_Of(bio.get())).empty()) {
        Pem_Block next;
        if (!Read_Next_Block(bio.get(), next)) {
            next.status = Pem_Status::Not_Parsed;   // parameters, then text that is no block
            return next;
        }
        block = std::move(next);
    }
    block.trailing = !Trim(Rest_Of(bio.get())).empty();
    return block;
}

bool Is_Encrypted(const Pem_Block& block)
{
    if (block.label == "ENCRYPTED PRIVATE KEY")
        return true;
    EVP_CIPHER_INFO cipher{};
    std::string header = block.header;
    bool has_cipher = PEM_get_EVP_CIPHER_INFO(header.data(), &cipher) == 1 && cipher.cipher != nullptr;
    ERR_clear_error();
    return has_cipher;
}

// How an encrypted key is encrypted: the PKCS#8 encryption algorithm, or
// the cipher of the older form's header.
std::string Encryption_Name(const Pem_Block& block)
{
    char name[128] = "";
    if (block.label == "ENCRYPTED PRIVATE KEY") {
        const auto* der = reinterpret_cast<const unsigned char*>(block.der.data());
        if (X509_SIG* sig = d2i_X509_SIG(nullptr, &der, static_cast<long>(block.der.size()))) {
            const X509_ALGOR* algorithm = nullptr;
            X509_SIG_get0(sig, &algorithm, nullptr);
            const ASN1_OBJECT* object = nullptr;
            X509_ALGOR_get0(&object, nullptr, nullptr, algorithm);
            OBJ_obj2txt(name, sizeof name, object, 0);
            X509_SIG_free(sig);
        }
    } else {
        EVP_CIPHER_INFO cipher{};
        std::string header = block.header;
        if (PEM_get_EVP_CIPHER_INFO(header.data(), &cipher) == 1 && cipher.cipher)
            std::snprintf(name, sizeof name, "%s", EVP_CIPHER_get0_name(cipher.cipher));
    }
    ERR_clear_error();
    return name;
}

// Whether OpenSSL failed for want of an algorithm (a cipher or key
// derivation this OpenSSL does not provide, such as DES or RC2 without its
// legacy provider) rather than on a wrong password; the error queue is
// emptied either way.
bool Take_Unsupported_Error()
{
    bool unsupported = false;
    for (unsigned long code = ERR_get_error(); code != 0; code = ERR_get_error())
        unsupported = unsupported || ERR_GET_REASON(code) == ERR_R_UNSUPPORTED
                      || ERR_GET_REASON(code) == EVP_R_UNSUPPORTED_CIPHER
                      || ERR_GET_REASON(code) == EVP_R_UNKNOWN_CIPHER;
    return unsupported;
}

// OpenSSL asks for the password through this; no password gives no key.
int Password_Callback(char* buffer, int size, int, void* user)
{
    const std::string& password = *static_cast<const std::string*>(user);
    if (password.empty() || static_cast<int>(password.size()) > size)
        return 0;
    std::memcpy(buffer, password.data(), password.size());
    return static_cast<int>(password.size());
}

// The key of `text` opened with `password`; the queue of errors left for the caller.
Pkey_Ptr Open_Key(std::string_view text, const std::string& password)
{
    Bio_Ptr bio = Memory_Bio(text);
    std::string pass = password;
    return Pkey_Ptr(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, Password_Callback, &pass) : nullptr);
}

// Why an encrypted key did not open: its cipher is not provided here (told
// apart by opening it with a stand-in password when none is set, since
// OpenSSL tries no cipher without one), no password, or a wrong one.
Pem_Status Locked_Key_Status(std::string_view text, const std::string& password)
{
    bool unsupported = Take_Unsupported_Error();
    if (password.empty()) {
        Open_Key(text, "stand-in");
        unsupported = Take_Unsupported_Error();
    }
    if (unsupported)
        return Pem_Status::Unsupported_Cipher;
    return password.empty() ? Pem_Status::No_Password : Pem_Status::Wrong_Password;
}

} // namespace

Pem_Key Read_Pem_Key(std::string_view text, const std::string& password)
{
    Pem_Key result;
    Pem_Block block = Read_First_Block(text, true);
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
    if (result.encrypted)
        result.cipher = Encryption_Name(block);
    result.key = Open_Key(block.text, password);
    if (result.key)
        return result;
    if (!result.encrypted) {
        result.status = Pem_Status::Not_Parsed;
        result.reason = Take_Error_Reason();
        return result;
    }
    result.reason = Last_Error_Reason();
    result.status = Locked_Key_Status(block.text, password);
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
    const bool trusted = block.label == "TRUSTED CERTIFICATE";
    if (block.label != "CERTIFICATE" && block.label != "X509 CERTIFICATE" && !trusted) {
        result.status = Pem_Status::Not_Parsed;
        result.reason = "holds a " + block.label + " block, not a certificate";
        return result;
    }
    const auto* der = reinterpret_cast<const unsigned char*>(block.der.data());
    const long length = static_cast<long>(block.der.size());
    result.cert.reset(trusted ? d2i_X509_AUX(nullptr, &der, length) : d2i_X509(nullptr, &der, length));
    if (!result.cert) {
        result.status = Pem_Status::Not_Parsed;
        result.reason = Take_Error_Reason();
    }
    return result;
}
