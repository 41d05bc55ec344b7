// Plain descriptions of OpenSSL keys and certificates (the texts the
// dialogs and the command line show), and the few facts the checks ask of a
// certificate beyond them. Used by the inspection only.
#pragma once
#include <ctime>
#include <optional>
#include <string>

#include "tls_check/Tls_Inspection.h"
#include "crypto/Tls_Pem.h"

Tls_Key_Info Describe_Key(const EVP_PKEY* key);
Tls_Cert_Info Describe_Certificate(X509* cert);

// The day of an ASN.1 time as "YYYY-MM-DD".
std::string Day_Of(const ASN1_TIME* time);

// The weak digest the certificate is signed with ("SHA-1", "MD5"), if any.
std::optional<std::string> Weak_Digest(const X509* cert);

bool Is_Self_Signed(X509* cert);
bool Is_Rsa(const EVP_PKEY* key);
