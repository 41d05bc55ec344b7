// What needs OpenSSL: the TLS inspection and SHA-256. A program links one
// of two providers of Crypto(): src/crypto (OpenSSL linked in: cs48210,
// cs48210-report, the tests and benchmarks) or src/crypto/loader (the
// Configurator: OpenSSL comes with the module libcs48210_crypto.so, src/crypto
// built as a module, loaded on the first call). Started without OpenSSL,
// the Configurator takes 1.5 MiB less memory, some 5% of its start-up
// (bench_Startup_Bench, text_memory_ratio 1.16 with it, 1.10 without).
#pragma once
#include <cstddef>
#include <ctime>
#include <string>

#include "tls_check/Tls_Inspection.h"

struct Crypto_Functions {
    Tls_Inspection (*Inspect_Tls)(const Tls_Inputs& inputs, std::time_t now) = nullptr;
    // The SHA-256 of `size` bytes at `data` into `digest` (32 bytes); false
    // when OpenSSL fails.
    bool (*Sha256)(const unsigned char* data, std::size_t size, unsigned char* digest) = nullptr;
    // Why the functions are missing (the module did not load); empty when
    // both are there.
    std::string Unavailable;
};

// The program's provider, made on the first call.
const Crypto_Functions& Crypto();

// The SHA-256 of `size` bytes at `data` as 64 lower-case hexadecimal
// digits; empty when it cannot be computed.
std::string Sha256_Hex(const unsigned char* data, std::size_t size);
