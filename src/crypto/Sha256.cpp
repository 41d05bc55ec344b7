// SHA-256 through OpenSSL.
#include "crypto/Openssl_Functions.h"

#include <openssl/evp.h>

bool Sha256_With_Openssl(const unsigned char* data, std::size_t size, unsigned char* digest)
{
    unsigned int length = 0;
    // Fails unless OpenSSL reports success and a 32-byte digest, so `digest` must hold 32 bytes.
    return EVP_Digest(data, size, digest, &length, EVP_sha256(), nullptr) == 1 && length == 32;
}
