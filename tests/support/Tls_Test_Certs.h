// Keys and certificates made at run time through OpenSSL, for the tests of
// the TLS inspection and of the dialogs that show it: RSA and EC keys, a
// root, certificates it signs with chosen validity, digest and CA flag,
// and their PEM texts (keys optionally encrypted). Keys are made once per
// test program: RSA key generation is slow, above all under the sanitizers.
#pragma once
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace tls_test {

struct Pkey_Free {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct X509_Free {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, Pkey_Free>;
using Cert = std::unique_ptr<X509, X509_Free>;

inline constexpr long Day = 24 * 60 * 60;

inline void Require(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("OpenSSL failed: ") + what);
}

inline Key Make_Rsa(unsigned int bits)
{
    Key key(EVP_RSA_gen(bits));
    Require(key != nullptr, "RSA key");
    return key;
}

inline Key Make_Ec_P256()
{
    Key key(EVP_EC_gen("P-256"));
    Require(key != nullptr, "EC key");
    return key;
}

// Shared keys, made on first use.
inline EVP_PKEY* Rsa_2048()
{
    static Key key = Make_Rsa(2048);
    return key.get();
}
inline EVP_PKEY* Other_Rsa_2048()
{
    static Key key = Make_Rsa(2048);
    return key.get();
}
inline EVP_PKEY* Rsa_1024()
{
    static Key key = Make_Rsa(1024);
    return key.get();
}
inline EVP_PKEY* Ec_P256()
{
    static Key key = Make_Ec_P256();
    return key.get();
}
inline EVP_PKEY* Other_Ec_P256()
{
    static Key key = Make_Ec_P256();
    return key.get();
}

struct Cert_Request {
    std::string common_name = "device";
    EVP_PKEY* key = nullptr;          // the certificate's public key
    X509* issuer = nullptr;           // null: self-signed
    EVP_PKEY* issuer_key = nullptr;   // null: self-signed with `key`
    long valid_from = -Day;           // seconds from `now`
    long valid_until = 365 * Day;
    bool ca = false;
    const EVP_MD* digest = nullptr;   // null: SHA-256
    long serial = 1;
};

inline void Add_Extension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Require(extension != nullptr, "extension");
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

inline Cert Make_Cert(const Cert_Request& request, std::time_t now)
{
    Cert cert(X509_new());
    X509* x = cert.get();
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), request.serial);
    X509_time_adj(X509_getm_notBefore(x), request.valid_from, &now);
    X509_time_adj(X509_getm_notAfter(x), request.valid_until, &now);
    X509_set_pubkey(x, request.key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(request.common_name.c_str()), -1, -1, 0);
    X509* issuer = request.issuer ? request.issuer : x;
    X509_set_issuer_name(x, X509_get_subject_name(issuer));
    Add_Extension(x, issuer, NID_basic_constraints, request.ca ? "critical,CA:TRUE" : "critical,CA:FALSE");
    if (request.ca)
        Add_Extension(x, issuer, NID_key_usage, "critical,keyCertSign,cRLSign");
    EVP_PKEY* signer = request.issuer_key ? request.issuer_key : request.key;
    Require(X509_sign(x, signer, request.digest ? request.digest : EVP_sha256()) > 0, "sign");
    return cert;
}

inline std::string Bio_Text(BIO* bio)
{
    char* data = nullptr;
    long length = BIO_get_mem_data(bio, &data);
    std::string text(data, static_cast<std::size_t>(length));
    BIO_free(bio);
    return text;
}

inline std::string Pem(X509* cert)
{
    BIO* bio = BIO_new(BIO_s_mem());
    Require(PEM_write_bio_X509(bio, cert) == 1, "certificate PEM");
    return Bio_Text(bio);
}

// PKCS#8; encrypted with AES-256-CBC when a password is given.
inline std::string Pem(EVP_PKEY* key, const std::string& password = "")
{
    BIO* bio = BIO_new(BIO_s_mem());
    const EVP_CIPHER* cipher = password.empty() ? nullptr : EVP_aes_256_cbc();
    Require(PEM_write_bio_PKCS8PrivateKey(bio, key, cipher, password.empty() ? nullptr : password.data(),
                                          static_cast<int>(password.size()), nullptr, nullptr)
                == 1,
            "key PEM");
    return Bio_Text(bio);
}

// The older "BEGIN RSA PRIVATE KEY" form with its Proc-Type header.
inline std::string Traditional_Pem(EVP_PKEY* key, const std::string& password)
{
    BIO* bio = BIO_new(BIO_s_mem());
    Require(PEM_write_bio_PrivateKey_traditional(bio, key, EVP_aes_128_cbc(),
                                                 reinterpret_cast<const unsigned char*>(password.data()),
                                                 static_cast<int>(password.size()), nullptr, nullptr)
                == 1,
            "traditional key PEM");
    return Bio_Text(bio);
}

// As `openssl ecparam -genkey` writes an EC key: an "EC PARAMETERS" block,
// then the key in the older "EC PRIVATE KEY" form.
inline std::string Ec_Parameters_Then_Key(EVP_PKEY* key)
{
    BIO* bio = BIO_new(BIO_s_mem());
    Require(PEM_write_bio_Parameters(bio, key) == 1, "EC parameters PEM");
    Require(PEM_write_bio_PrivateKey_traditional(bio, key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "EC key PEM");
    return Bio_Text(bio);
}

// PKCS#8 encrypted with an old password-based scheme (`pbe_nid`:
// NID_pbeWithMD5AndDES_CBC, NID_pbe_WithSHA1And40BitRC2_CBC ...) that only
// OpenSSL's legacy provider offers. It is made in a library context of its
// own, so that the program under test keeps the default one as it is.
// Empty when the legacy provider is not installed.
inline std::string Legacy_Encrypted_Pem(EVP_PKEY* key, int pbe_nid, const std::string& password)
{
    OSSL_LIB_CTX* context = OSSL_LIB_CTX_new();
    OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(context, "legacy");
    OSSL_PROVIDER* base = OSSL_PROVIDER_load(context, "default");
    std::string text;
    if (legacy && base) {
        PKCS8_PRIV_KEY_INFO* info = EVP_PKEY2PKCS8(key);
        X509_SIG* encrypted = PKCS8_encrypt_ex(pbe_nid, nullptr, password.data(), static_cast<int>(password.size()),
                                               nullptr, 0, 2048, info, context, nullptr);
        if (encrypted) {
            BIO* bio = BIO_new(BIO_s_mem());
            Require(PEM_write_bio_PKCS8(bio, encrypted) == 1, "legacy encrypted key PEM");
            text = Bio_Text(bio);
        }
        X509_SIG_free(encrypted);
        PKCS8_PRIV_KEY_INFO_free(info);
    }
    if (legacy)
        OSSL_PROVIDER_unload(legacy);
    if (base)
        OSSL_PROVIDER_unload(base);
    OSSL_LIB_CTX_free(context);
    ERR_clear_error();
    return text;
}

} // namespace tls_test
