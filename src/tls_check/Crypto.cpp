// SHA-256 in hexadecimal through the program's provider of OpenSSL.
#include "tls_check/Crypto.h"

std::string Sha256_Hex(const unsigned char* data, std::size_t size)
{
    const Crypto_Functions& crypto = Crypto();
    unsigned char digest[32];
    // No SHA-256 function from the provider, or one that fails, gives an empty string.
    if (!crypto.Sha256 || !crypto.Sha256(data, size, digest))
        return {};
    static const char Digits[] = "0123456789abcdef";
    std::string hex;
    // High nibble first, in lower case: the byte 0x3C gives "3c".
    for (unsigned char byte : digest) {
        hex += Digits[byte >> 4];
        hex += Digits[byte & 15];
    }
    return hex;
}
