// The inspection: each block read and described on its own (parse, trailing
// text, validity against the workstation clock, key size, signature
// digest), then the relations between blocks (key and server certificate,
// server certificate and root, known certificates among themselves and
// against the server certificate).
#include "crypto/Openssl_Functions.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include <openssl/err.h>
#include <openssl/x509v3.h>

#include "crypto/Tls_Describe.h"

namespace {

constexpr std::time_t Seconds_Per_Day = 24 * 60 * 60;

// Appends to one Tls_Inspection: Begin adds one blocks entry per block inspected, and Add adds a
// finding with the severity Severity_Of gives. Callers read out_.blocks.back() right after a
// Certificate call to get that block's description, so no other Begin may come between.
class Inspector {
public:
    Inspector(Tls_Inspection& out, std::time_t now) : out_(out), now_(now) {}

    void Add(Tls_Problem problem, const Tls_Source& source, std::string detail = {})
    {
        out_.findings.push_back({Severity_Of(problem), problem, source, std::move(detail)});
    }

    // Every block gets an entry, even an empty or unreadable one. The returned reference stays
    // valid only until the next Begin, because push_back may reallocate.
    Tls_Block_Info& Begin(const Tls_Source& source)
    {
        out_.blocks.push_back(Tls_Block_Info{});
        out_.blocks.back().source = source;
        return out_.blocks.back();
    }

    Pkey_Ptr Key(const std::string& text, const std::string& password);
    X509_Ptr Certificate(const std::string& text, const Tls_Source& source);

private:
    bool Read_Status(Pem_Status status, bool trailing, const std::string& reason, const Tls_Source& source,
                     Tls_Block_Info& info);
    void Check_Validity(X509* cert, const Tls_Source& source);
    void Check_Strength(X509* cert, const Tls_Source& source);

    Tls_Inspection& out_;
    std::time_t now_;
};

// The finding about an encrypted key that did not open, if that is why.
std::optional<Tls_Problem> Locked_Key_Problem(Pem_Status status)
{
    switch (status) {
    case Pem_Status::Wrong_Password: return Tls_Problem::Wrong_Password;
    case Pem_Status::No_Password: return Tls_Problem::No_Password;
    case Pem_Status::Unsupported_Cipher: return Tls_Problem::Unsupported_Cipher;
    default: return std::nullopt;
    }
}

// The encryption of a key that does not open, by name, else in OpenSSL's words.
std::string Cipher_Named(const Pem_Key& read)
{
    return read.cipher.empty() ? read.reason : read.cipher;
}

// Reports a block that did not read; true when it did.
bool Inspector::Read_Status(Pem_Status status, bool trailing, const std::string& reason,
                            const Tls_Source& source, Tls_Block_Info& info)
{
    // An empty field is no fault: there is no finding, and info.state keeps its default value.
    if (status == Pem_Status::Empty)
        return false;
    // Not_Pem carries no detail, while Not_Parsed carries OpenSSL's reason.
    if (status == Pem_Status::Not_Pem || status == Pem_Status::Not_Parsed) {
        info.state = Tls_Block_Info::State::Unreadable;
        Add(status == Pem_Status::Not_Pem ? Tls_Problem::Not_Pem : Tls_Problem::Not_Parsed, source,
            status == Pem_Status::Not_Pem ? std::string() : reason);
        return false;
    }
    // Text after the block is reported, but it does not keep an Ok block from being used.
    if (trailing)
        Add(Tls_Problem::Trailing_Text, source);
    // Any other status, such as the locked-key ones Key has already reported, gives false without
    // a second finding.
    return status == Pem_Status::Ok;
}

Pkey_Ptr Inspector::Key(const std::string& text, const std::string& password)
{
    const Tls_Source source{Tls_Block::Key, 0};
    Tls_Block_Info& info = Begin(source);
    Pem_Key read = Read_Pem_Key(text, password);
    info.encrypted = read.encrypted;
    // A locked key gets its state and finding here, because Read_Status reports only unreadable
    // blocks and leaves this state as set. Only Unsupported_Cipher carries the cipher name.
    if (std::optional<Tls_Problem> locked = Locked_Key_Problem(read.status)) {
        info.state = Tls_Block_Info::State::Encrypted_Key;
        Add(*locked, source, *locked == Tls_Problem::Unsupported_Cipher ? Cipher_Named(read) : std::string());
    }
    if (!Read_Status(read.status, read.trailing, read.reason, source, info))
        return nullptr;
    info.state = Tls_Block_Info::State::Key;
    info.key = Describe_Key(read.key.get());
    // A password given for an unencrypted key is flagged, though the key still opens.
    if (!read.encrypted && !password.empty())
        Add(Tls_Problem::Password_Unused, source);
    // Only RSA keys are measured against Minimum_Rsa_Bits. The detail is the bit count as text,
    // for example "1024".
    if (Is_Rsa(read.key.get()) && info.key.bits < Minimum_Rsa_Bits)
        Add(Tls_Problem::Short_Rsa_Key, source, std::to_string(info.key.bits));
    return std::move(read.key);
}

X509_Ptr Inspector::Certificate(const std::string& text, const Tls_Source& source)
{
    Tls_Block_Info& info = Begin(source);
    Pem_Cert read = Read_Pem_Certificate(text);
    // An unreadable certificate returns null, so the relation checks skip it.
    if (!Read_Status(read.status, read.trailing, read.reason, source, info))
        return nullptr;
    info.state = Tls_Block_Info::State::Certificate;
    info.cert = Describe_Certificate(read.cert.get());
    Check_Validity(read.cert.get(), source);
    Check_Strength(read.cert.get(), source);
    return std::move(read.cert);
}

void Inspector::Check_Validity(X509* cert, const Tls_Source& source)
{
    // These are local copies because X509_cmp_time takes a non-const time_t pointer.
    std::time_t now = now_;
    // The warning window is a whole number of days; 30 days would add 2592000 seconds.
    std::time_t soon = now_ + Expiry_Warning_Days * Seconds_Per_Day;
    const ASN1_TIME* not_before = X509_get0_notBefore(cert);
    const ASN1_TIME* not_after = X509_get0_notAfter(cert);
    // X509_cmp_time is negative when the certificate time comes before the given time and positive
    // after it. Its 0 on error reports nothing.
    if (X509_cmp_time(not_before, &now) > 0)
        Add(Tls_Problem::Not_Yet_Valid, source, Day_Of(not_before));
    // Expired and Expires_Soon exclude each other, but a not-yet-valid certificate may also be
    // reported as expiring.
    if (X509_cmp_time(not_after, &now) < 0)
        Add(Tls_Problem::Expired, source, Day_Of(not_after));
    else if (X509_cmp_time(not_after, &soon) < 0)
        Add(Tls_Problem::Expires_Soon, source, Day_Of(not_after));
}

void Inspector::Check_Strength(X509* cert, const Tls_Source& source)
{
    // X509_get0_pubkey may give null, which Is_Rsa rejects.
    const EVP_PKEY* key = X509_get0_pubkey(cert);
    if (Is_Rsa(key) && EVP_PKEY_get_bits(key) < Minimum_Rsa_Bits)
        Add(Tls_Problem::Short_Rsa_Key, source, std::to_string(EVP_PKEY_get_bits(key)));
    // A root's signature on itself is never checked by a peer: its digest does not matter.
    if (!Is_Self_Signed(cert))
        if (std::optional<std::string> digest = Weak_Digest(cert))
            Add(Tls_Problem::Weak_Signature, source, *digest);
    // Cleared so that failures in these lookups are not taken as the reason of a later reading,
    // which peeks at the last queued error.
    ERR_clear_error();
}

// Each check runs only when the blocks it joins were read, so a missing or unreadable block
// silences it instead of producing a finding.
void Check_Server_Relations(Inspector& inspector, EVP_PKEY* key, X509* server, X509* root)
{
    // EVP_PKEY_eq gives 1 only for equal keys. A result of 0, or a negative one for keys of other
    // types or keys it cannot compare, counts as a mismatch.
    if (key && server && EVP_PKEY_eq(key, X509_get0_pubkey(server)) != 1)
        inspector.Add(Tls_Problem::Key_Mismatch, {Tls_Block::Key, 0});
    if (server && root) {
        EVP_PKEY* root_key = X509_get0_pubkey(root);
        // X509_verify checks only the signature with the root's key, not names or dates.
        if (!root_key || X509_verify(server, root_key) != 1)
            inspector.Add(Tls_Problem::Not_Signed_By_Root, {Tls_Block::Server_Certificate, 0});
    }
    // X509_check_ca returns 0 for a certificate that cannot act as a CA; any nonzero kind passes.
    if (root && X509_check_ca(root) == 0)
        inspector.Add(Tls_Problem::Root_Not_Ca, {Tls_Block::Root_Certificate, 0});
    ERR_clear_error();
}

void Inspect_Known(Inspector& inspector, Tls_Inspection& out, const std::vector<Tls_Known_Row>& rows,
                   const std::string& server_fingerprint)
{
    // emplace keeps the first row, so when rows 2, 5 and 9 hold one certificate, rows 5 and 9 both
    // name row 2.
    std::map<std::string, int> first_row_of;   // fingerprint -> first row holding it
    for (const Tls_Known_Row& row : rows) {
        const Tls_Source source{Tls_Block::Known_Certificate, row.row};
        // An unreadable row still has its own entry and findings, but it takes no part in the
        // duplicate test.
        if (!inspector.Certificate(row.certificate, source))
            continue;
        // This is the entry Certificate has just added, since nothing is appended in between.
        const std::string& fingerprint = out.blocks.back().cert.fingerprint;
        auto [at, first] = first_row_of.emplace(fingerprint, row.row);
        if (!first)
            inspector.Add(Tls_Problem::Duplicate, source, std::to_string(at->second));
        // An empty server fingerprint, when no server certificate was read, matches nothing.
        if (!server_fingerprint.empty() && fingerprint == server_fingerprint)
            inspector.Add(Tls_Problem::Same_As_Server, source);
    }
}

} // namespace

Tls_Inspection Inspect_Tls_With_Openssl(const Tls_Inputs& inputs, std::time_t now)
{
    Tls_Inspection out;
    Inspector inspector(out, now);
    Pkey_Ptr key = inspector.Key(inputs.key, inputs.key_password);
    X509_Ptr server = inspector.Certificate(inputs.server_certificate, {Tls_Block::Server_Certificate, 0});
    // Taken at once, while the server's entry is still blocks.back(); the root's Certificate call
    // appends after it.
    const std::string server_fingerprint = server ? out.blocks.back().cert.fingerprint : std::string();
    X509_Ptr root = inspector.Certificate(inputs.root_certificate, {Tls_Block::Root_Certificate, 0});
    // Runs only after all three objects are read, since the relations need them together.
    Check_Server_Relations(inspector, key.get(), server.get(), root.get());
    Inspect_Known(inspector, out, inputs.known, server_fingerprint);
    // Relations are found after the blocks they join; show each block's together.
    std::stable_sort(out.findings.begin(), out.findings.end(), [](const Tls_Finding& a, const Tls_Finding& b) {
        // stable_sort groups the findings by block kind, then row, and keeps their order of
        // addition within each group. A relation finding added late thus moves next to the
        // findings of its own block.
        return std::tie(a.source.block, a.source.row) < std::tie(b.source.block, b.source.row);
    });
    return out;
}
