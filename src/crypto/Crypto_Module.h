// What the module libcs48210_crypto.so (src/crypto built as a module) and
// its loader in the Configurator (src/crypto/loader) agree on.
#pragma once
#include "tls_check/Crypto.h"

inline constexpr const char* Crypto_Module_File = "libcs48210_crypto.so";
inline constexpr const char* Crypto_Module_Entry = "cs48210_crypto_functions";
// Raised whenever Crypto_Functions changes: a module of another version
// gives no functions.
inline constexpr int Crypto_Module_Version = 1;

extern "C" {
// The module's functions, or null when it was built for another version.
using Crypto_Module_Entry_Point = const Crypto_Functions* (*)(int version);
}
