// The inspection in words and as a report of a configuration folder: the
// sentences and descriptions from the text table, the report as text and as
// JSON with its exit code, and unreadable files.
#include <gtest/gtest.h>

#include "parameters/ParGen_File.h"
#include "platform/Xml_Doc.h"
#include "support/Temp_Folder.h"
#include "support/Tls_Test_Certs.h"
#include "tables/TLS_Known_Cert_Table.h"
#include "tls_check/Tls_Report.h"
#include "tls_check/Tls_Texts.h"

using namespace tls_test;

namespace {

// Shared by the certificate made below and by every Make_Tls_Report call, so the server's expiry
// is measured from the same instant.
const std::time_t Now = std::time(nullptr);

class Tls_Report_Test : public ::testing::Test {
protected:
    // The default texts make the expected sentences below the default wording.
    Tls_Report_Test() { Load_Default_Texts(texts); }

    // Starts from the values used when there is no parameter file, sets only the three TLS fields
    // and saves ParGen.xml into the temporary folder; a failed ASSERT here leaves only this
    // helper, not the test.
    void Write_ParGen(const std::string& key, const std::string& server, const std::string& root)
    {
        ParGen_Values values = ParGen_No_File_Values();
        values[ParGen_Index("TLS_Server_Key")] = key;
        values[ParGen_Index("TLS_Server_Server_Certificate")] = server;
        values[ParGen_Index("TLS_Server_Root_Certificate")] = root;
        ASSERT_TRUE(Save_ParGen_File(folder / "ParGen.xml", values, false).ok);
    }
    // Grid rows are numbered from 1, so certificates[i] lands in row i + 1 and the report names it
    // by that row.
    void Write_Known(const std::vector<std::string>& certificates)
    {
        Grid_Data grid = Make_TLS_Known_Cert_Grid();
        grid.Init_Rows();
        for (std::size_t i = 0; i < certificates.size(); ++i)
            grid.Set_Cell(TLS_Col_Certificate, static_cast<int>(i) + 1, certificates[i]);
        pugi::xml_document doc;
        Write_TLS_Known_Cert(doc, grid);
        folder.Write("TLS_Known_Cert.xml", Xml_To_String(doc));
    }
    Tls_Report Report(Tls_Report_Format format = Tls_Report_Format::Text)
    {
        return Make_Tls_Report(folder.Path(), format, texts, Now);
    }
    // Drops the final character, the newline that ends the output, and returns what follows the
    // last remaining '\n'; "a\nb\n" gives "b".
    static std::string Last_Line(const std::string& text)
    {
        std::string body = text.substr(0, text.size() - 1);
        return body.substr(body.rfind('\n') + 1);
    }

    Temp_Folder folder;
    Text_Table texts;
    Cert root = Make_Cert({.common_name = "root", .key = Ec_P256(), .ca = true}, Now);
    // Valid from 400 days ago until a day ago, so every report that inspects it carries an Expired
    // error.
    Cert server = Make_Cert({.common_name = "device", .key = Rsa_2048(), .issuer = root.get(),
                             .issuer_key = Ec_P256(), .valid_from = -400 * Day, .valid_until = -Day, .serial = 2},
                            Now);
};

} // namespace

// Tls_Finding_Line puts the severity before the sentence; after two table entries are replaced,
// Tls_Finding_Text uses the new sentence, with %1 filled by the new block name and %2 by the
// detail.
TEST_F(Tls_Report_Test, Sentences_And_Descriptions_Come_From_The_Text_Table)
{
    Tls_Finding expired{Tls_Severity::Error, Tls_Problem::Expired, {Tls_Block::Server_Certificate, 0}, "2026-10-01"};
    EXPECT_EQ(Tls_Finding_Line(texts, expired), "error: server certificate expired on 2026-10-01");
    Tls_Finding twice{Tls_Severity::Warning, Tls_Problem::Duplicate, {Tls_Block::Known_Certificate, 4}, "1"};
    EXPECT_EQ(Tls_Finding_Line(texts, twice), "warning: known certificate row 4 is the same certificate as row 1");
    texts.Set(2160, "%1: abgelaufen am %2");
    texts.Set(2153, "Serverzertifikat");
    EXPECT_EQ(Tls_Finding_Text(texts, expired), "Serverzertifikat: abgelaufen am 2026-10-01");

    Tls_Block_Info key;
    key.state = Tls_Block_Info::State::Key;
    key.key = {"EC P-256", 256};
    EXPECT_EQ(Tls_Block_Description(texts, key), "private key: EC P-256, 256 bits");
    // The key is left empty and gives no finding, so the expired server certificate is the only
    // error in the summary.
    Tls_Inspection inspection = Inspect_Tls({"", "", Pem(server.get()), Pem(root.get()), {}}, Now);
    std::string described = Tls_Block_Description(texts, inspection.blocks[1]);
    EXPECT_EQ(described.substr(0, described.find('\n')), "Subject: CN=device");
    EXPECT_NE(described.find("\nCA certificate: no"), std::string::npos) << described;
    EXPECT_EQ(Tls_Summary(texts, inspection), "1 error(s), 0 warning(s)");
}

// With no files in the folder, each of the three blocks is reported empty, a blank line follows,
// then the summary, and the exit code is 0.
TEST_F(Tls_Report_Test, Empty_Configuration_Passes)
{
    Tls_Report report = Report();
    EXPECT_EQ(report.exit_code, 0);
    EXPECT_EQ(report.output, "key\n  empty\nserver certificate\n  empty\nroot certificate\n  empty\n\n"
                             "0 error(s), 0 warning(s)\n");
}

// Errors: the expired server and known row 2, which has no BEGIN line; warning: row 3 repeats row
// 1; errors give exit code 1, and the JSON form gives the same counts and findings.
TEST_F(Tls_Report_Test, Findings_As_Text_And_Json)
{
    Write_ParGen(Pem(Rsa_2048()), Pem(server.get()), Pem(root.get()));
    Write_Known({Pem(root.get()), "pasted\ntwice", Pem(root.get())});
    Tls_Report text = Report();
    EXPECT_EQ(text.exit_code, 1);
    EXPECT_TRUE(text.messages.empty());
    for (const char* line : {"\nerror: server certificate expired on ", "\nknown certificate row 1\n  Subject: CN=root\n",
                             "\nerror: known certificate row 2 is not in PEM form (no BEGIN line)\n",
                             "\nwarning: known certificate row 3 is the same certificate as row 1\n"})
        EXPECT_NE(text.output.find(line), std::string::npos) << line << " in\n" << text.output;
    EXPECT_EQ(Last_Line(text.output), "2 error(s), 1 warning(s)");

    Tls_Report json = Report(Tls_Report_Format::Json);
    EXPECT_EQ(json.exit_code, 1);
    for (const char* part : {"\"block\": \"known_certificate\", \"row\": 3, \"problem\": \"duplicate\", \"detail\": \"1\"",
                             "\"problem\": \"expired\"", "\"errors\": 2", "\"warnings\": 1",
                             "\"state\": \"unreadable\"", "\"subject\": \"CN=device\"", "\"ca\": true"})
        EXPECT_NE(json.output.find(part), std::string::npos) << part << " in\n" << json.output;
}

// A known-certificate file cut off inside a tag gives exit code 2 and a message naming the file,
// while the parameter fields are still inspected; then the parameter file alone is made
// unreadable.
TEST_F(Tls_Report_Test, Unreadable_Files_Are_Named_And_The_Rest_Inspected)
{
    Write_ParGen(Pem(Rsa_2048()), Pem(server.get()), Pem(root.get()));
    folder.Write("TLS_Known_Cert.xml", "<TLS_Server_Known_Cert><row");
    Tls_Report report = Report();
    EXPECT_EQ(report.exit_code, 2);
    // rfind with position 0 only matches at the start, so this checks that the message begins with
    // the file name.
    EXPECT_EQ(report.messages.rfind("TLS_Known_Cert.xml: not readable: ", 0), 0u) << report.messages;
    EXPECT_NE(report.output.find("error: server certificate expired on "), std::string::npos);

    folder.Write("ParGen.xml", "<Par_Gen>");
    report = Report();
    EXPECT_EQ(report.exit_code, 2);
    EXPECT_EQ(report.messages.rfind("ParGen.xml: not readable: ", 0), 0u) << report.messages;
}
