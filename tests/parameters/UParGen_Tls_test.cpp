// Set Communication with TLS findings: after OK's checks pass, the findings
// of the key and certificates are shown in one question; Yes saves the
// fields exactly as typed, No keeps the dialog open and writes nothing.
// No question without findings, with TLS off, or when a check refuses first.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include "parameters/ParGen_File.h"
#include "parameters/UParGen.h"
#include "state/Shell_State.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"
#include "support/Tls_Test_Certs.h"

using namespace tls_test;

namespace {

const std::time_t Now = std::time(nullptr);

struct ParGen_Tls_Form : ::testing::Test {
    ParGen_Tls_Form()
    {
        Load_Default_Texts(state.Lang_Text);
        state.SW_Code = "CS48210";
        state.Active_Conf_Dir = folder.Path();
        state.File_ParGen = folder / "ParGen.xml";
        form = std::make_unique<TFParGen>(state, boxes);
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
    bool Saved() const { return std::filesystem::exists(state.File_ParGen); }

    Temp_Folder folder;
    Shell_State state;
    Recording_Message_Box boxes;
    std::unique_ptr<TFParGen> form;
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
    form->Btn_OKClick();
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
    form->Btn_OKClick();
    EXPECT_FALSE(form->isVisible());
    ParGen_Values saved = Read_ParGen_File(state.File_ParGen).values;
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
        std::filesystem::remove(state.File_ParGen);
        boxes.shown.clear();
        form->show();
        QApplication::processEvents();
        Fill(c.tls, c.key, Pem(server.get()), Pem(root.get()));
        form->findChild<QLineEdit*>("E_NTP_Poll_Time")->setText(c.poll_time);
        form->Btn_OKClick();
        if (*c.expected_box) {
            ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
            EXPECT_EQ(boxes.shown[0].kind, c.expected_box) << c.name;
        } else {
            EXPECT_TRUE(boxes.shown.empty()) << c.name << ": " << boxes.Last();
        }
        EXPECT_EQ(Saved(), c.saved) << c.name;
    }
}
