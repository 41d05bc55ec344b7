// The OpenSSL functions the certificate checks call, loaded on first use
// (see Lazy_Library.h). Each line repeats the library's own declaration;
// the compiler checks it against the header.
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "app/Lazy_Library.h"

namespace {
// One handle shared by every forwarder below. It starts null; the first forwarder called,
// whichever it is, opens libcrypto through Lazy_Symbol, and the rest reuse the open handle. Each
// forwarder also keeps its own function pointer in a function-local static, so it looks its name
// up once and its later calls go straight to the library. The library is opened with RTLD_NOW and
// RTLD_LOCAL. Should libcrypto.so.3 or one of the names be missing, the program stops with a
// message on that first call, not at start.
Lazy_Library Crypto{"libcrypto.so.3"};
}

// clang-format off
LAZY_FORWARD(Crypto, BIGNUM*, ASN1_INTEGER_to_BN, (const ASN1_INTEGER* ai, BIGNUM* bn), (ai, bn))
LAZY_FORWARD(Crypto, int, ASN1_TIME_to_tm, (const ASN1_TIME* s, struct tm* tm), (s, tm))
LAZY_FORWARD(Crypto, long, BIO_ctrl, (BIO* bp, int cmd, long larg, void* parg), (bp, cmd, larg, parg))
LAZY_FORWARD(Crypto, int, BIO_free, (BIO* a), (a))
LAZY_FORWARD(Crypto, BIO*, BIO_new, (const BIO_METHOD* type), (type))
LAZY_FORWARD(Crypto, BIO*, BIO_new_mem_buf, (const void* buf, int len), (buf, len))
LAZY_FORWARD(Crypto, const BIO_METHOD*, BIO_s_mem, (void), ())
LAZY_FORWARD(Crypto, char*, BN_bn2hex, (const BIGNUM* a), (a))
LAZY_FORWARD(Crypto, void, BN_free, (BIGNUM* a), (a))
LAZY_FORWARD(Crypto, void, CRYPTO_free, (void* ptr, const char* file, int line), (ptr, file, line))
LAZY_FORWARD(Crypto, const char*, EC_curve_nid2nist, (int nid), (nid))
LAZY_FORWARD(Crypto, void, ERR_clear_error, (void), ())
LAZY_FORWARD(Crypto, unsigned long, ERR_peek_last_error, (void), ())
LAZY_FORWARD(Crypto, const char*, ERR_reason_error_string, (unsigned long e), (e))
LAZY_FORWARD(Crypto, int, EVP_PKEY_eq, (const EVP_PKEY* a, const EVP_PKEY* b), (a, b))
LAZY_FORWARD(Crypto, void, EVP_PKEY_free, (EVP_PKEY* pkey), (pkey))
LAZY_FORWARD(Crypto, const char*, EVP_PKEY_get0_type_name, (const EVP_PKEY* key), (key))
LAZY_FORWARD(Crypto, int, EVP_PKEY_get_base_id, (const EVP_PKEY* pkey), (pkey))
LAZY_FORWARD(Crypto, int, EVP_PKEY_get_bits, (const EVP_PKEY* pkey), (pkey))
LAZY_FORWARD(Crypto, int, EVP_PKEY_get_group_name,
             (const EVP_PKEY* pkey, char* name, size_t name_sz, size_t* gname_len), (pkey, name, name_sz, gname_len))
LAZY_FORWARD(Crypto, const EVP_MD*, EVP_sha256, (void), ())
LAZY_FORWARD(Crypto, int, OBJ_find_sigid_algs, (int signid, int* pdig_nid, int* ppkey_nid),
             (signid, pdig_nid, ppkey_nid))
LAZY_FORWARD(Crypto, const char*, OBJ_nid2ln, (int n), (n))
LAZY_FORWARD(Crypto, int, OBJ_sn2nid, (const char* s), (s))
LAZY_FORWARD(Crypto, int, PEM_get_EVP_CIPHER_INFO, (char* header, EVP_CIPHER_INFO* cipher), (header, cipher))
LAZY_FORWARD(Crypto, int, PEM_read_bio, (BIO* bp, char** name, char** header, unsigned char** data, long* len),
             (bp, name, header, data, len))
LAZY_FORWARD(Crypto, EVP_PKEY*, PEM_read_bio_PrivateKey, (BIO* out, EVP_PKEY** x, pem_password_cb* cb, void* u),
             (out, x, cb, u))
LAZY_FORWARD(Crypto, int, X509_NAME_print_ex, (BIO* out, const X509_NAME* nm, int indent, unsigned long flags),
             (out, nm, indent, flags))
LAZY_FORWARD(Crypto, int, X509_check_ca, (X509* x), (x))
LAZY_FORWARD(Crypto, int, X509_cmp_time, (const ASN1_TIME* s, time_t* t), (s, t))
LAZY_FORWARD(Crypto, int, X509_digest, (const X509* data, const EVP_MD* type, unsigned char* md, unsigned int* len),
             (data, type, md, len))
LAZY_FORWARD(Crypto, void, X509_free, (X509* a), (a))
LAZY_FORWARD(Crypto, const ASN1_TIME*, X509_get0_notAfter, (const X509* x), (x))
LAZY_FORWARD(Crypto, const ASN1_TIME*, X509_get0_notBefore, (const X509* x), (x))
LAZY_FORWARD(Crypto, EVP_PKEY*, X509_get0_pubkey, (const X509* x), (x))
LAZY_FORWARD(Crypto, const ASN1_INTEGER*, X509_get0_serialNumber, (const X509* x), (x))
LAZY_FORWARD(Crypto, uint32_t, X509_get_extension_flags, (X509* x), (x))
LAZY_FORWARD(Crypto, X509_NAME*, X509_get_issuer_name, (const X509* a), (a))
LAZY_FORWARD(Crypto, int, X509_get_signature_nid, (const X509* x), (x))
LAZY_FORWARD(Crypto, X509_NAME*, X509_get_subject_name, (const X509* a), (a))
LAZY_FORWARD(Crypto, int, X509_verify, (X509* a, EVP_PKEY* r), (a, r))
LAZY_FORWARD(Crypto, X509*, d2i_X509, (X509** a, const unsigned char** in, long len), (a, in, len))
LAZY_FORWARD(Crypto, X509*, d2i_X509_AUX, (X509** a, const unsigned char** pp, long length), (a, pp, length))
// clang-format on
