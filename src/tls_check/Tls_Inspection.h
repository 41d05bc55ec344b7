// What the TLS keys and certificates of a configuration are, and what is
// wrong with them, found before a client fails to connect to the device: the
// server's private key with its password, the server and root certificates
// of the communication parameters, and the enabled rows of the known client
// certificates. Each block is described (key type and size; certificate
// subject, issuer, serial, validity, key, fingerprint, CA or not) and the
// findings name the block they concern. Findings are advice: nothing here
// stops a save or a compile, and nothing here changes what is saved.
#pragma once
#include <ctime>
#include <string>
#include <vector>

enum class Tls_Block { Key, Server_Certificate, Root_Certificate, Known_Certificate };

struct Tls_Source {
    Tls_Block block = Tls_Block::Key;
    int row = 0;   // the known certificate's row in the table; 0 for the others
    friend bool operator==(const Tls_Source&, const Tls_Source&) = default;
};

enum class Tls_Severity { Warning, Error };

enum class Tls_Problem {
    Not_Pem,              // no PEM block at all
    Not_Parsed,           // detail: why, in OpenSSL's words
    Trailing_Text,        // text after the END line
    Not_Yet_Valid,        // detail: the first day of validity
    Expired,              // detail: the last day of validity
    Expires_Soon,         // detail: the last day of validity, within Expiry_Warning_Days
    Key_Mismatch,         // the key is not the server certificate's
    Wrong_Password,       // an encrypted key the key password does not open
    Password_Unused,      // a key password set for a key that is not encrypted
    Not_Signed_By_Root,   // the server certificate's signature fails with the root's key
    Root_Not_Ca,          // the root certificate may not sign others
    Short_Rsa_Key,        // detail: the size in bits
    Weak_Signature,       // detail: the digest (SHA-1, MD5)
    Duplicate,            // detail: the earlier row holding the same certificate
    Same_As_Server,       // a known certificate that is the server certificate
    No_Password,          // an encrypted key and no key password
    Unsupported_Cipher,   // detail: the encryption of a key this OpenSSL cannot decrypt
};

struct Tls_Finding {
    Tls_Severity severity = Tls_Severity::Warning;
    Tls_Problem problem = Tls_Problem::Not_Pem;
    Tls_Source source;
    std::string detail;
};

inline constexpr int Expiry_Warning_Days = 30;
inline constexpr int Minimum_Rsa_Bits = 2048;

struct Tls_Key_Info {
    std::string type;   // "RSA", "EC P-256", "ED25519" ...; empty while an encrypted key is not opened
    int bits = 0;
};

struct Tls_Cert_Info {
    std::string subject;
    std::string issuer;
    std::string serial;        // hexadecimal
    std::string not_before;    // "YYYY-MM-DD HH:MM:SS UTC"
    std::string not_after;
    Tls_Key_Info key;
    std::string fingerprint;   // SHA-256, "AB:CD:..."
    std::string signature;     // the signature algorithm's name
    bool is_ca = false;
};

// One inspected block; only the part of its state is filled.
struct Tls_Block_Info {
    enum class State { Empty, Key, Encrypted_Key, Certificate, Unreadable };
    Tls_Source source;
    State state = State::Empty;
    bool encrypted = false;   // a key stored encrypted (opened or not)
    Tls_Key_Info key;
    Tls_Cert_Info cert;
};

struct Tls_Known_Row {
    int row = 0;
    std::string certificate;
};

struct Tls_Inputs {
    std::string key;
    std::string key_password;
    std::string server_certificate;
    std::string root_certificate;
    std::vector<Tls_Known_Row> known;
};

struct Tls_Inspection {
    std::vector<Tls_Block_Info> blocks;   // key, server, root, then the known rows in order
    std::vector<Tls_Finding> findings;    // in the order of the blocks

    int Count(Tls_Severity severity) const;
    // The block of `source`, or null when it was not inspected.
    const Tls_Block_Info* Block(const Tls_Source& source) const;
    // The findings about `source` only.
    std::vector<Tls_Finding> Findings_Of(const Tls_Source& source) const;
};

// Inspects every block of `inputs` at the workstation time `now`. Empty
// blocks are described as empty and give no finding. Done through OpenSSL
// (tls_check/Crypto.h); where the program cannot load it, every block that
// is not empty is unreadable, with the reason as its finding's detail.
Tls_Inspection Inspect_Tls(const Tls_Inputs& inputs, std::time_t now);

// The severity every finding of `problem` has. Inline: the inspection
// through OpenSSL runs in a module of its own in the Configurator, which
// links none of the program's libraries.
inline Tls_Severity Severity_Of(Tls_Problem problem)
{
    switch (problem) {
    case Tls_Problem::Trailing_Text:
    case Tls_Problem::Expires_Soon:
    case Tls_Problem::Password_Unused:
    case Tls_Problem::Root_Not_Ca:
    case Tls_Problem::Short_Rsa_Key:
    case Tls_Problem::Weak_Signature:
    case Tls_Problem::Duplicate:
    case Tls_Problem::Same_As_Server:
        return Tls_Severity::Warning;
    default:
        return Tls_Severity::Error;
    }
}
