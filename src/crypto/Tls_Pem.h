// Keys and certificates read from the PEM text a user pasted, through
// OpenSSL: the first PEM block of a text, whether text follows its END line,
// and the OpenSSL object it holds. Only the inspection's own files include
// this header; the rest of the program sees plain descriptions (Tls_Inspection.h).
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <openssl/evp.h>
#include <openssl/x509.h>

struct Pkey_Free {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct X509_Free {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Pkey_Ptr = std::unique_ptr<EVP_PKEY, Pkey_Free>;
using X509_Ptr = std::unique_ptr<X509, X509_Free>;

enum class Pem_Status {
    Ok,
    Empty,            // nothing but blanks and line breaks
    Not_Pem,          // no BEGIN line anywhere
    Not_Parsed,       // a PEM block that does not decode as the kind wanted
    Wrong_Password,   // an encrypted key the password does not open
    No_Password,      // an encrypted key, and no password to open it with
    Unsupported_Cipher,   // an encrypted key whose cipher this OpenSSL does not provide
};

struct Pem_Key {
    Pem_Status status = Pem_Status::Empty;
    Pkey_Ptr key;
    bool encrypted = false;
    std::string cipher;      // how an encrypted key is encrypted ("pbeWithMD5AndDES-CBC"), when known
    bool trailing = false;   // text other than blanks after the END line
    std::string reason;      // why it did not parse, in OpenSSL's words
};

struct Pem_Cert {
    Pem_Status status = Pem_Status::Empty;
    X509_Ptr cert;
    bool trailing = false;
    std::string reason;
};

// The first PEM block of `text` as a private key, opened with `password`
// when it is encrypted. Parameter blocks before it ("EC PARAMETERS", as
// `openssl ecparam -genkey` writes them) are passed over, as OpenSSL does.
Pem_Key Read_Pem_Key(std::string_view text, const std::string& password);

// The first PEM block of `text` as a certificate.
Pem_Cert Read_Pem_Certificate(std::string_view text);
