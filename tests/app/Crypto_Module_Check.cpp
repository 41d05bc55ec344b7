// Asks the Configurator's provider of OpenSSL (the module loader) for a
// SHA-256 and an inspection, as the Configurator does, and prints what it
// got: why OpenSSL is not available, if it is not; the digest of "abc"; the
// problem number and detail of each finding about a key that is no PEM.
#include <ctime>
#include <iostream>

#include "tls_check/Crypto.h"

int main()
{
    const Crypto_Functions& crypto = Crypto();
    if (!crypto.Unavailable.empty())
        std::cout << "unavailable: " << crypto.Unavailable << "\n";
    const unsigned char abc[] = {'a', 'b', 'c'};
    std::cout << "sha256: " << Sha256_Hex(abc, sizeof abc) << "\n";
    Tls_Inputs inputs;
    inputs.key = "not a key";
    for (const Tls_Finding& finding : Inspect_Tls(inputs, std::time(nullptr)).findings)
        std::cout << "finding: " << static_cast<int>(finding.problem) << " " << finding.detail << "\n";
    return 0;
}
