// Set Communication with TLS findings: after OK's checks pass, the findings
// of the key and certificates, and of the known certificates of the
// configuration, are shown in one question; Yes saves the fields exactly as
// typed, No keeps the dialog open and writes nothing. No question without
// findings, with TLS off, or when a check refuses first. The passwords are
// masked until shown; a pasted block shows its first line.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <gtest/gtest.h>

#include "parameters/ParGen_File.h"
#include "parameters/forms/Communication_Dialog.h"
#include "state/Shell_State.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"
#include "support/Tls_Test_Certs.h"
#include "tables/TLS_Known_Cert_Table.h"
#include "platform/Xml_Doc.h"

using namespace tls_test;

namespace {

const std::time_t Now = std::time(nullptr);

struct ParGen_Tls_Form : ::testing::Test {
    ParGen_Tls_Form()
    {
        Load_Default_Texts(state.Lang_Text);
        state.SW_Code = "CS48210";
        state.Configuration.Dir = folder.Path();
        state.Configuration.Files.ParGen = folder / "ParGen.xml";
        state.Configuration.Files.TLS_Known_Cert = folder / "TLS_Known_Cert.xml";
        form = std::make_unique<Communication_Dialog>(state, boxes);
        form->show();
        QApplication::processEvents();
        form->findChild<QLineEdit*>("E_NTP_Poll_Time")->setText("60");
    }
    void Fill(bool tls, const std::string& key, const std::string& server, const std::string& root)
    {
        form->findChild<QCheckBox*>("CB_TLS_Server_Enable")->setChecked(tls);
        form->findChild<QPlainTextEdit*>("E_TLS_Server_Key")->setPlainText(QString::fromStdString(key));
        form->findChild<QPlainTextEdit*>("E_TLS_Server_Server_Cert")->setPlainText(QString::fromStdString(server));
        form->findChild<QPlainTextEdit*>("E_TLS_Server_Root_Cert")->setPlainText(QString::fromStdString(root));
    }
    bool Saved() const { return std::filesystem::exists(state.Configuration.Files.ParGen); }
    void Write_Known(const std::vector<std::string>& certificates)
    {
        Grid_Data grid = Make_TLS_Known_Cert_Grid();
        grid.Init_Rows();
        for (std::size_t r = 0; r < certificates.size(); ++r)
            grid.Set_Cell(TLS_Col_Certificate, static_cast<int>(r) + 1, certificates[r]);
        pugi::xml_document doc;
        Write_TLS_Known_Cert(doc, grid);
        folder.Write("TLS_Known_Cert.xml", Xml_To_String(doc));
    }

    Temp_Folder folder;
    Shell_State state;
    Recording_Message_Box boxes;
    std::unique_ptr<Communication_Dialog> form;
    Cert root = Make_Cert({.common_name = "root", .key = Ec_P256(), .ca = true}, Now);
    Cert server = Make_Cert({.common_name = "device", .key = Rsa_2048(), .issuer = root.get(),
                             .issuer_key = Ec_P256(), .serial = 2},
                            Now);
    Cert expired = Make_Cert({.common_name = "device", .key = Rsa_2048(), .issuer = root.get(),
                              .issuer_key = Ec_P256(), .valid_from = -90 * Day, .valid_until = -Day, .serial = 3},
                             Now);
};

} // namespace

TEST_F(ParGen_Tls_Form, FindingsAskBeforeSavingAndNoKeepsTheDialogOpen)
{
    Fill(true, Pem(Other_Rsa_2048()), Pem(expired.get()), Pem(root.get()));
    boxes.answers = {false};
    form->Accept_Clicked();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, "question");
    const std::string& text = boxes.shown[0].text;
    EXPECT_EQ(text.rfind("The TLS keys and certificates have these findings:\n\nerror: key does not match ", 0), 0u)
        << text;
    EXPECT_NE(text.find("\nerror: server certificate expired on "), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 14), "\n\nSave anyway?");
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(Saved());

    boxes.answers = {true};
    form->Accept_Clicked();
    EXPECT_FALSE(form->isVisible());
    ParGen_Values saved = Read_ParGen_File(state.Configuration.Files.ParGen).values;
    EXPECT_EQ(saved[ParGen_Index("TLS_Server_Server_Certificate")], Pem(expired.get()));
}

TEST_F(ParGen_Tls_Form, NoQuestionWithoutFindingsWithTlsOffOrWhenACheckRefuses)
{
    struct Case {
        const char* name;
        bool tls;
        std::string key;
        const char* poll_time;
        const char* expected_box;   // kind of the one box shown, or "" for none
        bool saved;
    } cases[] = {
        {"sound set-up", true, Pem(Rsa_2048()), "60", "", true},
        {"TLS off", false, "not a key", "60", "", true},
        {"a check refuses first", true, "not a key", "", "error", false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(state.Configuration.Files.ParGen);
        boxes.shown.clear();
        form->show();
        QApplication::processEvents();
        Fill(c.tls, c.key, Pem(server.get()), Pem(root.get()));
        form->findChild<QLineEdit*>("E_NTP_Poll_Time")->setText(c.poll_time);
        form->Accept_Clicked();
        if (*c.expected_box) {
            ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
            EXPECT_EQ(boxes.shown[0].kind, c.expected_box) << c.name;
        } else {
            EXPECT_TRUE(boxes.shown.empty()) << c.name << ": " << boxes.Last();
        }
        EXPECT_EQ(Saved(), c.saved) << c.name;
    }
}

// As `cs48210 tls` does, the question lists the known certificates' findings
// too, and says when their file cannot be read.
TEST_F(ParGen_Tls_Form, TheKnownCertificatesFindingsAreListedToo)
{
    const struct Case {
        const char* name;
        std::string known_file;             // "" writes the rows below
        std::vector<std::string> expected;  // parts of the question
    } cases[] = {
        {"expired and unparsable rows", "",
         {"\nerror: known certificate row 1 expired on ", "\nerror: known certificate row 2 is not in PEM form"}},
        {"unreadable file", "<TLS_Known_Cert><row",
         {"TLS_Known_Cert.xml"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.known_file.empty())
            Write_Known({Pem(expired.get()), "pasted from a mail"});
        else
            folder.Write("TLS_Known_Cert.xml", c.known_file);
        boxes.shown.clear();
        Fill(true, Pem(Rsa_2048()), Pem(server.get()), Pem(root.get()));
        boxes.answers = {false};
        form->Accept_Clicked();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].kind, "question");
        for (const std::string& part : c.expected)
            EXPECT_NE(boxes.shown[0].text.find(part), std::string::npos) << part << " in " << boxes.shown[0].text;
        EXPECT_FALSE(Saved());
    }
}

TEST_F(ParGen_Tls_Form, PasswordsAreMaskedUntilShownAndAtEveryShowing)
{
    auto* show = form->findChild<QCheckBox*>("CB_Show_Passwords");
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->text(), "Show passwords");
    const char* const secrets[] = {"E_TLS_Server_Key_Pass", "E_IEC61850_Server_Password"};
    for (const char* name : secrets)
        EXPECT_EQ(form->findChild<QLineEdit*>(name)->echoMode(), QLineEdit::Password) << name;
    EXPECT_EQ(form->findChild<QLineEdit*>("E_IEC61850_Name_of_Server")->echoMode(), QLineEdit::Normal);
    form->Is_Change = false;
    show->setChecked(true);
    for (const char* name : secrets)
        EXPECT_EQ(form->findChild<QLineEdit*>(name)->echoMode(), QLineEdit::Normal) << name;
    EXPECT_FALSE(form->Is_Change) << "showing them is no change";
    form->hide();
    form->show();
    QApplication::processEvents();
    EXPECT_FALSE(show->isChecked());
    for (const char* name : secrets)
        EXPECT_EQ(form->findChild<QLineEdit*>(name)->echoMode(), QLineEdit::Password) << name;
}

TEST_F(ParGen_Tls_Form, APastedBlockShowsItsFirstLine)
{
    form->findChild<QCheckBox*>("CB_TLS_Server_Enable")->setChecked(true);
    QApplication::processEvents();
    for (const char* name : {"E_TLS_Server_Key", "E_TLS_Server_Server_Cert", "E_TLS_Server_Root_Cert"}) {
        SCOPED_TRACE(name);
        auto* block = form->findChild<QPlainTextEdit*>(name);
        const std::string pem = Pem(server.get());
        ASSERT_EQ(pem.back(), '\n');
        QApplication::clipboard()->setText(QString::fromStdString(pem));
        block->setFocus();
        block->paste();
        QApplication::processEvents();
        EXPECT_EQ(block->toPlainText().toStdString(), pem);
        EXPECT_EQ(block->verticalScrollBar()->value(), 0);
        EXPECT_EQ(block->cursorForPosition(QPoint(2, 2)).block().text(), "-----BEGIN CERTIFICATE-----");
    }
}
