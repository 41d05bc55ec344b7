// The fleet findings on planted conflicts: each kind from configurations
// made to have it, none from a fleet of distinct converters.
#include <gtest/gtest.h>

#include "compiler/Bank_Images.h"
#include "fleet/Fleet_Fixture.h"
#include "fleet/Fleet_Findings.h"
#include "fleet/Fleet_Run.h"
#include "images/Last_Update.h"
#include "localisation/Lang_Text.h"
#include "state/Active_Configuration.h"
#include "support/Temp_Folder.h"
#include "support/Tls_Test_Certs.h"

namespace {

using fleet_test::Converter;
// A fixed clock is passed to fact gathering so expiry day counts come out the same on every run.
// The certificate test makes its certificate against this same value.
constexpr std::time_t Now = 1'800'000'000;

// Each test gets its own Temp_Folder, and every configuration is a subfolder of it. Findings scans
// the whole folder, so anything an earlier case left behind in the same test is seen too.
class Fleet_Findings_Test : public ::testing::Test {
protected:
    void SetUp() override { Load_Default_Texts(texts); }

    // Writes, or overwrites, the three XML files of a configuration under folder/name without
    // compiling it.
    void Add(const std::string& name, const Converter& converter)
    {
        fleet_test::Write_Configuration(folder / name, converter);
    }

    // Builds the bank images from the configuration's XML files and writes them to its bank
    // folder. An ASSERT failure here returns from this helper only; the calling test goes on with
    // a fatal failure recorded.
    void Compile(const std::string& name)
    {
        Bank_Images images;
        ASSERT_TRUE(Build_Bank_Images(Configuration_Files_In(folder / name), images));
        ASSERT_TRUE(Write_Bank_Files(images, Bank_Folder(folder / name)));
    }

    // Gathers facts for every configuration found under the folder at the fixed Now. It then runs
    // the fleet-wide checks on all of them together with the given limits. Default limits are the
    // ones the expected texts quote.
    std::vector<Fleet_Finding> Findings(const Fleet_Limits& limits = {})
    {
        std::vector<Fleet_Facts> facts;
        for (const Fleet_Configuration& configuration : Find_Configurations({folder.Path()}).found)
            facts.push_back(Gather_Fleet_Facts(configuration.name, configuration.folder, Now));
        return Find_Fleet_Findings(facts, limits, texts);
    }

    Temp_Folder folder;
    Text_Table texts;
};

// Keeps pointers into findings, so the result is usable only while that vector lives, as within
// the single expression at the end of the certificate test.
std::vector<const Fleet_Finding*> Of_Kind(const std::vector<Fleet_Finding>& findings, Fleet_Finding_Kind kind)
{
    std::vector<const Fleet_Finding*> found;
    for (const Fleet_Finding& finding : findings)
        if (finding.kind == kind)
            found.push_back(&finding);
    return found;
}

// Four converters with distinct addresses and slaves, all compiled, so no kind of finding may be
// raised, stale images included.
TEST_F(Fleet_Findings_Test, Distinct_Compiled_Converters_Give_None)
{
    for (int n = 0; n < 4; ++n) {
        Add("c" + std::to_string(n), fleet_test::Distinct_Converter(n));
        Compile("c" + std::to_string(n));
    }
    EXPECT_TRUE(Findings().empty());
}

TEST_F(Fleet_Findings_Test, Address_Conflicts_Of_Each_Kind)
{
    struct Case {
        const char* what;
        void (*plant)(Converter& second, const Converter& first);
        const char* text;
    };
    // Each case copies one address of the first converter into the second. The expected texts
    // quote addresses of Distinct_Converter(0), the first, and list both names in name order.
    const Case cases[] = {
        {"same IEC 61850 address", [](Converter& s, const Converter& f) { s.iec61850_address = f.iec61850_address; },
         "the IEC 61850 address 10.10.0.1 is used by a, b"},
        {"same Modbus TCP address", [](Converter& s, const Converter& f) { s.modbus_address = f.modbus_address; },
         "the Modbus TCP address 10.20.0.1 is used by a, b"},
        {"own address polled by another", [](Converter& s, const Converter& f) { s.slave_address = f.iec61850_address; },
         "the address 10.10.0.1 of a is polled as a slave by b"},
    };
    for (const Case& c : cases) {
        // Clears the previous case's folders so only this case's pair of configurations is
        // scanned.
        std::filesystem::remove_all(folder / "a");
        std::filesystem::remove_all(folder / "b");
        const Converter first = fleet_test::Distinct_Converter(0);
        Converter second = fleet_test::Distinct_Converter(1);
        c.plant(second, first);
        Add("a", first);
        Add("b", second);
        Compile("a");
        Compile("b");
        const std::vector<Fleet_Finding> findings = Findings();
        // Exactly one finding, the planted conflict; both are compiled, so nothing is raised about
        // stale images.
        ASSERT_EQ(findings.size(), 1u) << c.what;
        EXPECT_EQ(findings[0].kind, Fleet_Finding_Kind::Address_Conflict) << c.what;
        EXPECT_EQ(findings[0].configurations, (std::vector<std::string>{"a", "b"})) << c.what;
        EXPECT_EQ(findings[0].text, c.text) << c.what;
    }
}

TEST_F(Fleet_Findings_Test, Shared_Slave_Sums_Rates_And_Connections_Against_The_Limits)
{
    // Three converters poll the same slave address, port and ID at 100, 200 and 300 ms: 10 + 5 +
    // 3.33 = 18.3 requests a second over three connections, one per configuration.
    for (int n = 0; n < 3; ++n) {
        Converter converter = fleet_test::Distinct_Converter(n);
        converter.slave_address = "10.99.0.1";
        converter.poll_ms = 100 * (n + 1);   // 10 + 5 + 3.3 requests a second
        Add("s" + std::to_string(n), converter);
        Compile("s" + std::to_string(n));
    }
    // Same address and port but slave ID 2, so this is a different slave that must not join the s
    // group; with one poller it gives no finding.
    Converter other_id = fleet_test::Distinct_Converter(5);
    other_id.slave_address = "10.99.0.1";
    other_id.slave_id = 2;   // another slave behind the same address
    Add("t", other_id);
    Compile("t");

    std::vector<Fleet_Finding> findings = Findings();
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].kind, Fleet_Finding_Kind::Shared_Slave);
    // With the default limits (50 per second, 4 connections, as the text shows), 18.3 requests and
    // 3 connections are within both, so this is only a note.
    EXPECT_EQ(findings[0].severity, Fleet_Severity::Note);
    EXPECT_EQ(findings[0].configurations, (std::vector<std::string>{"s0", "s1", "s2"}));
    EXPECT_EQ(findings[0].text, "slave 10.99.0.1 port 502 ID 1 is polled by s0, s1, s2: 18.3 requests per second "
                                "over 3 connections (limits 50.0 per second, 4 connections)");
    struct Limit_Case {
        Fleet_Limits limits;
        Fleet_Severity severity;
    };
    // The second field is the connection limit and the third the rate limit, as the case comments
    // show. Going over either one raises the severity to Warning, while 19.0 against 18.3 stays a
    // Note.
    const Limit_Case limit_cases[] = {
        {{30, 2, 50.0}, Fleet_Severity::Warning},   // three connections where the slave takes two
        {{30, 3, 18.0}, Fleet_Severity::Warning},   // 18.3 requests a second where it answers 18
        {{30, 3, 19.0}, Fleet_Severity::Note},
    };
    for (const Limit_Case& c : limit_cases) {
        findings = Findings(c.limits);
        ASSERT_EQ(findings.size(), 1u);
        EXPECT_EQ(findings[0].severity, c.severity);
    }
}

TEST_F(Fleet_Findings_Test, Certificates_Near_Their_End_And_One_Server_Certificate_On_Two)
{
    tls_test::Cert_Request request;
    // The certificate ends ten days after Now, inside the default expiry window but outside the
    // five-day one tried below.
    request.key = tls_test::Rsa_2048();
    request.valid_until = 10 * tls_test::Day;
    const tls_test::Cert soon = tls_test::Make_Cert(request, Now);
    Converter first = fleet_test::Distinct_Converter(0);
    first.server_certificate = tls_test::Pem(soon.get());
    first.server_key = tls_test::Pem(tls_test::Rsa_2048());
    Converter second = fleet_test::Distinct_Converter(1);
    // b reuses a's certificate and key, which the shared server certificate finding looks for; b
    // also gets its own expiry finding, hence two below.
    second.server_certificate = first.server_certificate;
    second.server_key = first.server_key;
    Add("a", first);
    Add("b", second);
    Compile("a");
    Compile("b");

    std::vector<Fleet_Finding> findings = Findings();
    const auto expiring = Of_Kind(findings, Fleet_Finding_Kind::Certificate_Expiry);
    ASSERT_EQ(expiring.size(), 2u);
    // Only fragments are compared; the text also holds the end date, which is not checked here,
    // while the day count follows from the ten days set above.
    EXPECT_NE(expiring[0]->text.find("the server certificate of a expires on "), std::string::npos) << expiring[0]->text;
    EXPECT_NE(expiring[0]->text.find(", in 10 days"), std::string::npos) << expiring[0]->text;
    const auto shared = Of_Kind(findings, Fleet_Finding_Kind::Shared_Server_Certificate);
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0]->configurations, (std::vector<std::string>{"a", "b"}));

    Fleet_Limits shorter;
    shorter.expiry_days = 5;
    // Five days is below the ten left, so no expiry finding remains.
    EXPECT_TRUE(Of_Kind(Findings(shorter), Fleet_Finding_Kind::Certificate_Expiry).empty());
}

TEST_F(Fleet_Findings_Test, Images_Not_Compiled_Since_A_Change_Or_Changed_Since_The_Update)
{
    // changed is compiled and then rewritten with another poll time, so its images are older than
    // its configuration.
    Add("changed", fleet_test::Distinct_Converter(0));
    Compile("changed");
    Converter changed = fleet_test::Distinct_Converter(0);
    changed.poll_ms = 250;
    Add("changed", changed);   // changed after compiling
    // never is written but never compiled, so it has no images at all.
    Add("never", fleet_test::Distinct_Converter(1));
    Add("updated", fleet_test::Distinct_Converter(2));
    Compile("updated");
    // Records the images handed to the updater as the last update, with the device address and
    // time that the finding text quotes later.
    ASSERT_TRUE(Keep_Last_Update(folder / "updated", Images_Handed_To_Updater(folder / "updated"),
                                 {"10.10.0.3", "2026-12-01 10:22"}));
    Converter later = fleet_test::Distinct_Converter(2);
    later.poll_ms = 500;
    Add("updated", later);
    // Compiling again keeps updated out of Bin_Not_Current, since its images are current, but they
    // are no longer what the last update handed over.
    Compile("updated");   // compiled again after the update, not yet written to the device

    const std::vector<Fleet_Finding> findings = Findings();
    const auto stale = Of_Kind(findings, Fleet_Finding_Kind::Bin_Not_Current);
    // Two stale configurations are expected, in name order: changed, then never; updated is not
    // among them.
    ASSERT_EQ(stale.size(), 2u);
    EXPECT_EQ(stale[0]->configurations, std::vector<std::string>{"changed"});
    EXPECT_EQ(stale[1]->configurations, std::vector<std::string>{"never"});
    EXPECT_EQ(stale[1]->text, "never has no images in bin: it was never compiled");
    const auto since = Of_Kind(findings, Fleet_Finding_Kind::Changed_Since_Update);
    ASSERT_EQ(since.size(), 1u);
    EXPECT_EQ(since[0]->configurations, std::vector<std::string>{"updated"});
    EXPECT_NE(since[0]->text.find("(2026-12-01 10:22 to 10.10.0.3)"), std::string::npos) << since[0]->text;
}

}   // namespace
