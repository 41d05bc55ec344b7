// Names, numbers and dates of keys and certificates, as OpenSSL gives them,
// turned into plain text. Names keep their UTF-8 characters unescaped.
#include "crypto/Tls_Describe.h"

#include <cstdio>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/objects.h>
#include <openssl/x509v3.h>

namespace {

// Each byte gives two upper-case hex digits, with the separator between bytes only: 0x0A, 0xFF
// with ":" give "0A:FF". The 3-byte buffer fits both digits and the terminator.
std::string Hex_Bytes(const unsigned char* bytes, unsigned int length, const char* separator)
{
    std::string text;
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        if (i > 0)
            text += separator;
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        text += pair;
    }
    return text;
}

std::string Name_Text(const X509_NAME* name)
{
    // A memory BIO collects the printed name; if it cannot be created, the text is empty.
    BIO* bio = BIO_new(BIO_s_mem());
    if (!bio)
        return {};
    // One-line form without spaces around '='.
    X509_NAME_print_ex(bio, name, 0, (XN_FLAG_ONELINE & ~XN_FLAG_SPC_EQ) & ~ASN1_STRFLGS_ESC_MSB);
    char* data = nullptr;
    // The BIO's data is not zero-terminated, so its length is used, and it is copied before
    // BIO_free releases it.
    long length = BIO_get_mem_data(bio, &data);
    std::string text(data, static_cast<std::size_t>(length > 0 ? length : 0));
    BIO_free(bio);
    return text;
}

std::string Serial_Text(const X509* cert)
{
    // The serial goes through a BIGNUM to upper-case hex. Any failure gives an empty text, and
    // OPENSSL_free and BN_free accept null.
    BIGNUM* number = ASN1_INTEGER_to_BN(X509_get0_serialNumber(cert), nullptr);
    char* hex = number ? BN_bn2hex(number) : nullptr;
    std::string text = hex ? hex : "";
    OPENSSL_free(hex);
    BN_free(number);
    return text;
}

std::string Time_Text(const ASN1_TIME* time)
{
    std::tm parts{};
    if (!time || ASN1_TIME_to_tm(time, &parts) != 1)
        return {};
    char text[32];
    // The format gives 23 characters, within the 32-byte buffer; Day_Of keeps the first 10.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
    return text;
}

std::string Key_Type(const EVP_PKEY* key)
{
    const int id = EVP_PKEY_get_base_id(key);
    if (id == EVP_PKEY_RSA)
        return "RSA";
    if (id == EVP_PKEY_EC) {
        char group[80] = {};
        std::size_t length = 0;
        // An EC key is named by its NIST curve name when it has one, else by OpenSSL's group name.
        if (EVP_PKEY_get_group_name(key, group, sizeof group, &length) == 1) {
            const char* nist = EC_curve_nid2nist(OBJ_sn2nid(group));
            return std::string("EC ") + (nist ? nist : group);
        }
        return "EC";
    }
    // Other types take OpenSSL's type name, or "unknown" when there is none.
    const char* name = EVP_PKEY_get0_type_name(key);
    return name ? name : "unknown";
}

} // namespace

Tls_Key_Info Describe_Key(const EVP_PKEY* key)
{
    return Tls_Key_Info{Key_Type(key), EVP_PKEY_get_bits(key)};
}

Tls_Cert_Info Describe_Certificate(X509* cert)
{
    Tls_Cert_Info info;
    info.subject = Name_Text(X509_get_subject_name(cert));
    info.issuer = Name_Text(X509_get_issuer_name(cert));
    info.serial = Serial_Text(cert);
    info.not_before = Time_Text(X509_get0_notBefore(cert));
    info.not_after = Time_Text(X509_get0_notAfter(cert));
    if (const EVP_PKEY* key = X509_get0_pubkey(cert))
        info.key = Describe_Key(key);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The fingerprint is the SHA-256 of the DER certificate; it stays empty when the digest fails.
    if (X509_digest(cert, EVP_sha256(), digest, &length) == 1)
        info.fingerprint = Hex_Bytes(digest, length, ":");
    if (const char* name = OBJ_nid2ln(X509_get_signature_nid(cert)))
        info.signature = name;
    // Any nonzero X509_check_ca kind counts as a CA. The queue is then cleared of errors these
    // lookups may have left.
    info.is_ca = X509_check_ca(cert) != 0;
    ERR_clear_error();
    return info;
}

std::string Day_Of(const ASN1_TIME* time)
{
    return Time_Text(time).substr(0, 10);
}

std::optional<std::string> Weak_Digest(const X509* cert)
{
    int digest = NID_undef;
    int key = NID_undef;
    // A signature algorithm OpenSSL cannot split into digest and key counts as not weak.
    if (OBJ_find_sigid_algs(X509_get_signature_nid(cert), &digest, &key) != 1)
        return std::nullopt;
    if (digest == NID_sha1)
        return "SHA-1";
    if (digest == NID_md5 || digest == NID_md5_sha1)
        return "MD5";
    return std::nullopt;
}

bool Is_Self_Signed(X509* cert)
{
    // X509_get_extension_flags caches the certificate's extension facts first, hence the non-const
    // pointer.
    return (X509_get_extension_flags(cert) & EXFLAG_SS) != 0;
}

bool Is_Rsa(const EVP_PKEY* key)
{
    return key && EVP_PKEY_get_base_id(key) == EVP_PKEY_RSA;
}
