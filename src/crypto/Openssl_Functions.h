// The functions of tls_check/Crypto.h as OpenSSL does them; a program
// reaches them through Crypto().
#pragma once
#include <cstddef>
#include <ctime>

#include "tls_check/Tls_Inspection.h"

Tls_Inspection Inspect_Tls_With_Openssl(const Tls_Inputs& inputs, std::time_t now);
bool Sha256_With_Openssl(const unsigned char* data, std::size_t size, unsigned char* digest);
