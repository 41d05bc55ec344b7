// The inspection on keys and certificates made at run time: one table of
// inputs with the exact findings each gives (every kind of finding, each
// naming its block), then what the blocks are described as.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "support/Tls_Test_Certs.h"
#include "tls_check/Tls_Inspection.h"

using namespace tls_test;

namespace {

// Read once, so that the certificates' validity windows, the expected dates and every Inspect_Tls
// call all measure from the same instant; reading the clock again per call could move a case such
// as the exactly-30-days one across the warning bound.
const std::time_t Now = std::time(nullptr);

// The certificates every case draws from, made once.
struct World {
    // Declared before every certificate made through Signed, which reads root as the issuer;
    // members are made in declaration order, so moving root lower would sign with a certificate
    // not yet made.
    Cert root = Make_Cert({.common_name = "root", .key = Ec_P256(), .ca = true}, Now);
    Cert other_root = Make_Cert({.common_name = "other root", .key = Other_Ec_P256(), .ca = true}, Now);
    // Same name and key as root but without the CA flag, so only the Root_Not_Ca finding can come
    // from it.
    Cert plain_root = Make_Cert({.common_name = "root", .key = Ec_P256()}, Now);
    // Each certificate gets its own serial, 2 to 14, so no two of them are the same certificate;
    // the description test expects serial 2 to read "02".
    Cert server = Signed("device", Rsa_2048(), 2);
    // Valid from 400 days ago until 10 days ago; the Expired finding's detail is the date of that
    // end, Day_From_Now(-10 * Day).
    Cert expired = Signed("device", Rsa_2048(), 3, -400 * Day, -10 * Day);
    Cert not_yet = Signed("device", Rsa_2048(), 4, 10 * Day, 400 * Day);
    Cert expiring = Signed("device", Rsa_2048(), 5, -Day, 10 * Day);
    // Around the bound of the expiry warning (Expiry_Warning_Days, 30).
    Cert expiring_29 = Signed("device", Rsa_2048(), 11, -Day, 29 * Day);
    // Exactly 30 days still gives Expires_Soon but 30 days and 60 seconds gives nothing, so the
    // bound is compared to the second, not by calendar date, and it includes the bound.
    Cert expiring_30 = Signed("device", Rsa_2048(), 12, -Day, 30 * Day);
    Cert expiring_30_and_a_minute = Signed("device", Rsa_2048(), 13, -Day, 30 * Day + 60);
    Cert expiring_31 = Signed("device", Rsa_2048(), 14, -Day, 31 * Day);
    // A 1024-bit RSA key, so paired with Rsa_1024() it gives Short_Rsa_Key once for the key block
    // and once for the certificate.
    Cert short_key = Signed("device", Rsa_1024(), 6);
    // Signed with SHA-1 instead of the default digest, for the Weak_Signature finding with detail
    // "SHA-1".
    Cert sha1 = Signed("device", Rsa_2048(), 7, -Day, 365 * Day, EVP_sha1());
    // Issued and signed by other_root with its own key, so against the root of Sound() it gives
    // Not_Signed_By_Root.
    Cert foreign = Make_Cert({.common_name = "device", .key = Rsa_2048(), .issuer = other_root.get(),
                              .issuer_key = Other_Ec_P256(), .serial = 8},
                             Now);
    // Keys that differ from the server's; they serve as known rows and, for client_ec, as an EC
    // key and certificate pair.
    Cert client = Signed("client", Other_Rsa_2048(), 9);
    Cert client_ec = Signed("client ec", Other_Ec_P256(), 10);

    // Issues a certificate from root with root's key; by default it is valid from a day ago to a
    // year ahead, and a null digest leaves the choice to Make_Cert.
    Cert Signed(const char* name, EVP_PKEY* key, long serial, long from = -Day, long until = 365 * Day,
                const EVP_MD* digest = nullptr)
    {
        return Make_Cert({.common_name = name, .key = key, .issuer = root.get(), .issuer_key = Ec_P256(),
                          .valid_from = from, .valid_until = until, .digest = digest, .serial = serial},
                         Now);
    }
};

// The function-local static makes every key and certificate on the first call only, and all three
// tests then share them.
const World& The_World()
{
    static World world;
    return world;
}

// A sound server set-up: the key, its certificate, the root that signed it.
Tls_Inputs Sound()
{
    const World& w = The_World();
    // The key is the same Rsa_2048() that the server certificate carries, so there is no
    // Key_Mismatch; the password is empty and there are no known rows, which gives the sound case
    // no findings.
    return Tls_Inputs{Pem(Rsa_2048()), "", Pem(w.server.get()), Pem(w.root.get()), {}};
}

// Turns each '\n' into "\r\n" and copies every other character as it is, so "A\nB\n" becomes
// "A\r\nB\r\n".
std::string With_Crlf(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

using Found = std::tuple<Tls_Problem, Tls_Block, int, std::string>;   // problem, block, row, detail

// Formats the UTC date of Now plus the given seconds as year-month-day, the form that Expired,
// Not_Yet_Valid and Expires_Soon carry as their detail; ten characters and the terminator fit in
// 16.
std::string Day_From_Now(long seconds)
{
    std::time_t when = Now + seconds;
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", std::gmtime(&when));
    return text;
}

// Like Day_From_Now but with the time and a "UTC" suffix, the form the certificate description
// gives for not_before and not_after.
std::string Time_From_Now(long seconds)
{
    std::time_t when = Now + seconds;
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", std::gmtime(&when));
    return text;
}

// The test compares expected as a whole vector, so its order must be the order in which the
// inspection reports the findings; inputs is only called when the test runs.
struct Case {
    const char* name;
    std::function<Tls_Inputs()> inputs;
    std::vector<Found> expected;
};

constexpr Tls_Block K = Tls_Block::Key;
constexpr Tls_Block S = Tls_Block::Server_Certificate;
constexpr Tls_Block R = Tls_Block::Root_Certificate;
constexpr Tls_Block N = Tls_Block::Known_Certificate;

// with() builds each case from Sound() changed in only the fields its lambda touches, so any
// finding comes from that change alone; the "sound set-up" case checks that the rest gives none.
std::vector<Case> Cases()
{
    const World& w = The_World();
    // change is captured by value, so the returned generator still holds it after with() has
    // returned.
    auto with = [](std::function<void(Tls_Inputs&)> change) {
        return [change] {
            Tls_Inputs inputs = Sound();
            change(inputs);
            return inputs;
        };
    };
    // Copied into the known-certificates case so that row 5 is exactly the same text as the server
    // field.
    std::string server_pem = Pem(w.server.get());
    std::string broken = server_pem;
    // Writes four '!' characters from the fifth character of the line after BEGIN, inside the
    // base64 body; the BEGIN and END lines stay, so the block still counts as PEM but fails to
    // parse (Not_Parsed, not Not_Pem).
    broken.replace(broken.find('\n') + 5, 4, "!!!!");
    return {
        {"sound set-up", Sound, {}},
        {"nothing entered", [] { return Tls_Inputs{}; }, {}},
        {"CR LF line breaks", with([](Tls_Inputs& i) { i.server_certificate = With_Crlf(i.server_certificate); i.key = With_Crlf(i.key); }), {}},
        {"EC key and certificate", with([&w](Tls_Inputs& i) { i.key = Pem(Other_Ec_P256()); i.server_certificate = Pem(w.client_ec.get()); }), {}},
        {"key not PEM", with([](Tls_Inputs& i) { i.key = "MIIEvQIBADANBgkqhkiG9w0BAQEFAASC"; }), {{Tls_Problem::Not_Pem, K, 0, ""}}},
        {"certificate with bad base64", with([broken](Tls_Inputs& i) { i.server_certificate = broken; }), {{Tls_Problem::Not_Parsed, S, 0, "?"}}},
        {"key in the root field", with([](Tls_Inputs& i) { i.root_certificate = Pem(Ec_P256()); }), {{Tls_Problem::Not_Parsed, R, 0, "?"}}},
        {"certificate in the key field", with([&w](Tls_Inputs& i) { i.key = Pem(w.root.get()); }), {{Tls_Problem::Not_Parsed, K, 0, "?"}}},
        {"text after END", with([](Tls_Inputs& i) { i.server_certificate += "copied from mail\n"; }), {{Tls_Problem::Trailing_Text, S, 0, ""}}},
        {"second block after END", with([&w](Tls_Inputs& i) { i.server_certificate += Pem(w.root.get()); }), {{Tls_Problem::Trailing_Text, S, 0, ""}}},
        {"expired", with([&w](Tls_Inputs& i) { i.server_certificate = Pem(w.expired.get()); }), {{Tls_Problem::Expired, S, 0, Day_From_Now(-10 * Day)}}},
        {"not yet valid", with([&w](Tls_Inputs& i) { i.server_certificate = Pem(w.not_yet.get()); }), {{Tls_Problem::Not_Yet_Valid, S, 0, Day_From_Now(10 * Day)}}},
        {"expires within 30 days", with([&w](Tls_Inputs& i) { i.server_certificate = Pem(w.expiring.get()); }), {{Tls_Problem::Expires_Soon, S, 0, Day_From_Now(10 * Day)}}},
        {"expires in 29 days", with([&w](Tls_Inputs& i) { i.server_certificate = Pem(w.expiring_29.get()); }), {{Tls_Problem::Expires_Soon, S, 0, Day_From_Now(29 * Day)}}},
        {"expires in exactly 30 days", with([&w](Tls_Inputs& i) { i.server_certificate = Pem(w.expiring_30.get()); }), {{Tls_Problem::Expires_Soon, S, 0, Day_From_Now(30 * Day)}}},
        {"expires a minute after 30 days", with([&w](Tls_Inputs& i) { i.server_certificate = Pem(w.expiring_30_and_a_minute.get()); }), {}},
        {"expires in 31 days", with([&w](Tls_Inputs& i) { i.server_certificate = Pem(w.expiring_31.get()); }), {}},
        {"key of another certificate", with([](Tls_Inputs& i) { i.key = Pem(Other_Rsa_2048()); }), {{Tls_Problem::Key_Mismatch, K, 0, ""}}},
        {"encrypted key, right password", with([](Tls_Inputs& i) { i.key = Pem(Rsa_2048(), "s3cret"); i.key_password = "s3cret"; }), {}},
        {"older encrypted form, right password", with([](Tls_Inputs& i) { i.key = Traditional_Pem(Rsa_2048(), "s3cret"); i.key_password = "s3cret"; }), {}},
        {"encrypted key, wrong password", with([](Tls_Inputs& i) { i.key = Pem(Rsa_2048(), "s3cret"); i.key_password = "secret"; }), {{Tls_Problem::Wrong_Password, K, 0, ""}}},
        {"encrypted key, no password", with([](Tls_Inputs& i) { i.key = Pem(Rsa_2048(), "s3cret"); }), {{Tls_Problem::No_Password, K, 0, ""}}},
        {"older encrypted form, no password", with([](Tls_Inputs& i) { i.key = Traditional_Pem(Rsa_2048(), "s3cret"); }), {{Tls_Problem::No_Password, K, 0, ""}}},
        {"older encrypted form, wrong password", with([](Tls_Inputs& i) { i.key = Traditional_Pem(Rsa_2048(), "s3cret"); i.key_password = "secret"; }), {{Tls_Problem::Wrong_Password, K, 0, ""}}},
        {"EC key after its parameters (openssl ecparam -genkey)", with([&w](Tls_Inputs& i) { i.key = Ec_Parameters_Then_Key(Other_Ec_P256()); i.server_certificate = Pem(w.client_ec.get()); }), {}},
        {"EC parameters and no key", with([](Tls_Inputs& i) { i.key = Ec_Parameters_Then_Key(Other_Ec_P256()); i.key.resize(i.key.find("-----BEGIN EC PRIVATE")); }), {{Tls_Problem::Not_Parsed, K, 0, "?"}}},
        {"password for a plain key", with([](Tls_Inputs& i) { i.key_password = "s3cret"; }), {{Tls_Problem::Password_Unused, K, 0, ""}}},
        {"signed by another root", with([&w](Tls_Inputs& i) { i.server_certificate = Pem(w.foreign.get()); }), {{Tls_Problem::Not_Signed_By_Root, S, 0, ""}}},
        {"root not a CA", with([&w](Tls_Inputs& i) { i.root_certificate = Pem(w.plain_root.get()); }), {{Tls_Problem::Root_Not_Ca, R, 0, ""}}},
        {"1024-bit RSA", with([&w](Tls_Inputs& i) { i.key = Pem(Rsa_1024()); i.server_certificate = Pem(w.short_key.get()); }),
         {{Tls_Problem::Short_Rsa_Key, K, 0, "1024"}, {Tls_Problem::Short_Rsa_Key, S, 0, "1024"}}},
        {"SHA-1 signature", with([&w](Tls_Inputs& i) { i.server_certificate = Pem(w.sha1.get()); }), {{Tls_Problem::Weak_Signature, S, 0, "SHA-1"}}},
        {"known certificates", with([&w, server_pem](Tls_Inputs& i) {
             // Row numbers are given explicitly and the findings carry them: row 4 repeats row 1
             // (Duplicate, detail "1"), row 5 equals the server field, row 7 has expired, row 9
             // has no BEGIN line; rows 1 and 2 are sound and give nothing.
             i.known = {{1, Pem(w.client.get())}, {2, Pem(w.client_ec.get())}, {4, Pem(w.client.get())},
                        {5, server_pem}, {7, Pem(w.expired.get())}, {9, "not a certificate"}};
         }),
         {{Tls_Problem::Duplicate, N, 4, "1"}, {Tls_Problem::Same_As_Server, N, 5, ""},
          {Tls_Problem::Expired, N, 7, Day_From_Now(-10 * Day)}, {Tls_Problem::Not_Pem, N, 9, ""}}},
    };
}

} // namespace

// Each finding is reduced to its problem, block, row and detail; every non-empty Not_Parsed detail
// becomes "?" so that the expected table does not depend on OpenSSL's message text.
TEST(Tls_Inspection, Each_Case_Gives_Exactly_Its_Findings)
{
    for (const Case& c : Cases()) {
        Tls_Inspection inspection = Inspect_Tls(c.inputs(), Now);
        std::vector<Found> found;
        for (const Tls_Finding& f : inspection.findings) {
            // OpenSSL's own words are not ours to pin: only that there are some.
            std::string detail = f.problem == Tls_Problem::Not_Parsed ? (f.detail.empty() ? "" : "?") : f.detail;
            found.emplace_back(f.problem, f.source.block, f.source.row, detail);
            // The severity stored in each finding must match the one Severity_Of gives for its
            // problem.
            EXPECT_EQ(f.severity, Severity_Of(f.problem));
        }
        // Streaming the case name makes a failure point to its row of the table.
        EXPECT_EQ(found, c.expected) << c.name;
    }
}

// Every problem listed here must be an error and every other problem a warning.
TEST(Tls_Inspection, Severity_Of_Each_Problem)
{
    const std::vector<Tls_Problem> errors = {Tls_Problem::Not_Pem,       Tls_Problem::Not_Parsed,
                                             Tls_Problem::Not_Yet_Valid, Tls_Problem::Expired,
                                             Tls_Problem::Key_Mismatch,  Tls_Problem::Wrong_Password,
                                             Tls_Problem::Not_Signed_By_Root, Tls_Problem::No_Password,
                                             Tls_Problem::Unsupported_Cipher};
    // Walks each enumerator from 0 up to Unsupported_Cipher, so this relies on the problems being
    // numbered without gaps from 0 with Unsupported_Cipher last.
    for (int p = 0; p <= static_cast<int>(Tls_Problem::Unsupported_Cipher); ++p) {
        auto problem = static_cast<Tls_Problem>(p);
        bool error = std::find(errors.begin(), errors.end(), problem) != errors.end();
        EXPECT_EQ(Severity_Of(problem), error ? Tls_Severity::Error : Tls_Severity::Warning) << p;
    }
}

TEST(Tls_Inspection, Describes_Keys_And_Certificates)
{
    const World& w = The_World();
    Tls_Inputs inputs = Sound();
    inputs.key = Pem(Rsa_2048(), "pw");
    inputs.key_password = "pw";
    inputs.known = {{3, Pem(w.client_ec.get())}};
    Tls_Inspection inspection = Inspect_Tls(inputs, Now);
    // Four blocks in a fixed order: key, server certificate, root certificate, then one per known
    // row.
    ASSERT_EQ(inspection.blocks.size(), 4u);

    const Tls_Block_Info& key = inspection.blocks[0];
    EXPECT_EQ(key.state, Tls_Block_Info::State::Key);
    EXPECT_TRUE(key.encrypted);
    EXPECT_EQ(key.key.type, "RSA");
    EXPECT_EQ(key.key.bits, 2048);

    const Tls_Cert_Info& server = inspection.blocks[1].cert;
    EXPECT_EQ(server.subject, "CN=device");
    EXPECT_EQ(server.issuer, "CN=root");
    // Serial 2 is shown as two hex digits.
    EXPECT_EQ(server.serial, "02");
    EXPECT_FALSE(server.is_ca);
    EXPECT_EQ(server.not_before, Time_From_Now(-Day));
    EXPECT_EQ(server.not_after, Time_From_Now(365 * Day));
    // The fingerprint holds 32 SHA-256 bytes as uppercase hex pairs joined by colons, 32 * 3 - 1 =
    // 95 characters; only its first pair is checked against X509_digest's first byte.
    unsigned char digest[32];
    unsigned int length = 0;
    X509_digest(w.server.get(), EVP_sha256(), digest, &length);
    // Room for "XX:" and the terminator.
    char first[4];
    std::snprintf(first, sizeof first, "%02X:", digest[0]);
    EXPECT_EQ(server.fingerprint.size(), 32u * 3 - 1);
    EXPECT_EQ(server.fingerprint.substr(0, 3), first);
    EXPECT_EQ(server.key.type, "RSA");

    EXPECT_TRUE(inspection.blocks[2].cert.is_ca);
    EXPECT_EQ(inspection.blocks[2].cert.key.type, "EC P-256");
    EXPECT_EQ(inspection.blocks[2].cert.key.bits, 256);
    // A known row keeps the row number it was given (3), not its position in the list.
    EXPECT_EQ(inspection.blocks[3].source, (Tls_Source{Tls_Block::Known_Certificate, 3}));
    EXPECT_EQ(inspection.blocks[3].cert.subject, "CN=client ec");

    // With a wrong password the key block stays Encrypted_Key instead of Key; with nothing entered
    // the first block is Empty.
    inputs.key_password = "wrong";
    EXPECT_EQ(Inspect_Tls(inputs, Now).blocks[0].state, Tls_Block_Info::State::Encrypted_Key);
    EXPECT_EQ(Inspect_Tls(Tls_Inputs{}, Now).blocks[0].state, Tls_Block_Info::State::Empty);
}

// Keys encrypted with schemes only OpenSSL's legacy provider decrypts
// (PBE with MD5 and DES, with SHA-1 and RC2): the right password cannot
// open them either, so the finding names the cipher instead of blaming the
// password; with no password set, the same.
TEST(Tls_Inspection, Legacy_Encrypted_Keys_Name_Their_Cipher)
{
    struct Legacy_Case {
        int pbe_nid;
        const char* cipher;
    } cases[] = {
        {NID_pbeWithMD5AndDES_CBC, "pbeWithMD5AndDES-CBC"},
        {NID_pbe_WithSHA1And40BitRC2_CBC, "pbeWithSHA1And40BitRC2-CBC"},
    };
    for (const Legacy_Case& c : cases) {
        // An empty string means the key could not be written under this scheme; GTEST_SKIP then
        // ends the whole test, including any case not yet run.
        const std::string key = Legacy_Encrypted_Pem(Rsa_2048(), c.pbe_nid, "s3cret");
        if (key.empty())
            GTEST_SKIP() << "OpenSSL's legacy provider is not installed";
        // The right password, none and a wrong one must all give the same single finding, so the
        // result does not depend on the password.
        for (const char* password : {"s3cret", "", "wrong"}) {
            Tls_Inputs inputs = Sound();
            inputs.key = key;
            inputs.key_password = password;
            Tls_Inspection inspection = Inspect_Tls(inputs, Now);
            ASSERT_EQ(inspection.findings.size(), 1u) << c.cipher << ", password '" << password << "'";
            EXPECT_EQ(inspection.findings[0].problem, Tls_Problem::Unsupported_Cipher) << c.cipher << password;
            EXPECT_EQ(inspection.findings[0].detail, c.cipher);
            EXPECT_EQ(inspection.blocks[0].state, Tls_Block_Info::State::Encrypted_Key);
        }
    }
}
