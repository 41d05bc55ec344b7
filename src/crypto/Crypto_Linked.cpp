// The provider of Crypto() with OpenSSL linked in, and the entry point of
// the module libcs48210_crypto.so, which the Configurator loads
// (src/crypto/loader).
#include "crypto/Crypto_Module.h"
#include "crypto/Openssl_Functions.h"

const Crypto_Functions& Crypto()
{
    static const Crypto_Functions functions{&Inspect_Tls_With_Openssl, &Sha256_With_Openssl, {}};
    return functions;
}

extern "C" [[gnu::visibility("default")]] const Crypto_Functions* cs48210_crypto_functions(int version)
{
    return version == Crypto_Module_Version ? &Crypto() : nullptr;
}
