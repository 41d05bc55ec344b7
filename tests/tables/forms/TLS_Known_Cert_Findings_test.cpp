// The known-certificates dialog with the TLS inspection: the hint of each
// certificate cell, the red row number of a row with an error and the
// orange one of a row with warnings, their legend, the Details entry of the
// context menu and its window, and all of it following edits of the grid.
#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "parameters/ParGen_File.h"
#include "platform/Xml_Doc.h"
#include "state/Shell_State.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"
#include "support/Tls_Test_Certs.h"
#include "tables/forms/TLS_Known_Cert_Findings.h"
#include "tables/forms/Known_Certificates_Dialog.h"
#include "ui/Grid_Model.h"
#include "ui/Grid_View.h"

using namespace tls_test;

namespace {

// One instant shared by every certificate below, so each validity period is measured from the same
// moment. The expired certificate, for example, ends one day before it.
const std::time_t Now = std::time(nullptr);

// Before the dialog is shown, the fixture writes a ParGen file holding the server certificate and
// a known-certificates file with five filled rows. Every test then starts from the rows listed
// below.
struct TLS_Findings_Dialog : ::testing::Test {
    TLS_Findings_Dialog()
    {
        Load_Default_Texts(state.Lang_Text);
        state.SW_Code = "CS48210";
        state.Configuration.Files.ParGen = folder / "ParGen.xml";
        state.Configuration.Files.TLS_Known_Cert = folder / "TLS_Known_Cert.xml";
        // The dialog is built before either file exists, and the files are only written
        // afterwards. Any rows the tests see must therefore be read from disk no earlier than the
        // show() call at the end.
        form = std::make_unique<Known_Certificates_Dialog>(state, boxes);

        ParGen_Values values = ParGen_No_File_Values();
        // The server certificate is put into ParGen so that row 5, which holds the same PEM, can
        // be found equal to it.
        values[ParGen_Index("TLS_Server_Server_Certificate")] = Pem(server.get());
        folder.Write("ParGen.xml", ParGen_Text(values));
        // Rows: 1 sound, 2 expired, 3 not PEM, 4 the same as row 1, 5 the server's, 6 blank.
        Grid_Data grid = Make_TLS_Known_Cert_Grid();
        grid.Init_Rows();
        // Row r gets element r-1. Row 3 is plain text rather than PEM, and row 4 repeats row 1's
        // client certificate so that it becomes a duplicate.
        const std::string certificates[] = {Pem(client.get()), Pem(expired.get()), "pasted from a mail",
                                            Pem(client.get()), Pem(server.get())};
        for (int r = 1; r <= 5; ++r)
            grid.Set_Cell(TLS_Col_Certificate, r, certificates[r - 1]);
        pugi::xml_document doc;
        Write_TLS_Known_Cert(doc, grid);
        folder.Write("TLS_Known_Cert.xml", Xml_To_String(doc));
        form->show();
        // Events are processed so that work done on showing finishes before any test reads the
        // model.
        QApplication::processEvents();
    }
    // Looked up by object name, so this returns null if the grid is not named "ASG".
    Grid_View* View() const { return form->findChild<Grid_View*>("ASG"); }
    QString Hint(int row) const
    {
        return View()->Model()->data(View()->Model()->Cell_Index(TLS_Col_Certificate, row), Qt::ToolTipRole).toString();
    }
    QVariant Number(int row, int role) const
    {
        return View()->Model()->data(View()->Model()->Cell_Index(TLS_Col_Number, row), role);
    }
    // A row whose number has no foreground colour counts as not red.
    bool Red(int row) const
    {
        QVariant colour = Number(row, Qt::ForegroundRole);
        return colour.isValid() && colour.value<QBrush>().color() == Qt::red;
    }
    // "error", "warning" or "" by the colour of the row number, which is
    // bold when marked.
    std::string Mark(int row) const
    {
        QVariant colour = Number(row, Qt::ForegroundRole);
        if (!colour.isValid())
            return "";
        // Each coloured number must also be bold. The row is streamed into the failure message so
        // the failing row is named.
        EXPECT_TRUE(Number(row, Qt::FontRole).value<QFont>().bold()) << row;
        const QColor c = colour.value<QBrush>().color();
        // Colours are compared with the ones the findings class itself reports, so the test
        // hard-codes none. Any other colour yields "other", which matches no expectation and
        // fails.
        return c == TLS_Known_Cert_Findings::Mark_Colour(Tls_Severity::Error)     ? "error"
               : c == TLS_Known_Cert_Findings::Mark_Colour(Tls_Severity::Warning) ? "warning"
                                                                                   : "other";
    }
    QDialog* Details_Window() const
    {
        // A details window that exists but is hidden is treated as absent, so after it closes this
        // returns nullptr.
        QDialog* window = form->findChild<QDialog*>("FTLS_Cert_Details");
        return window && window->isVisible() ? window : nullptr;
    }
    void Details(int row)
    {
        // The menu is built for the certificate cell of the row and owned here. Its Details action
        // is triggered directly instead of opening the menu.
        std::unique_ptr<QMenu> menu(View()->Context_Menu({TLS_Col_Certificate, row}, nullptr));
        QAction* details = menu->findChild<QAction*>("Act_TLS_Details");
        // ASSERT inside a void helper leaves only the helper, not the test.
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(details->text(), QString::fromUtf8("Details…"));
        details->trigger();
    }

    Temp_Folder folder;
    Shell_State state;
    Recording_Message_Box boxes;
    std::unique_ptr<Known_Certificates_Dialog> form;
    // The root is a CA on P-256. The server certificate is issued by it with serial 2.
    Cert root = Make_Cert({.common_name = "root", .key = Ec_P256(), .ca = true}, Now);
    Cert server = Make_Cert({.common_name = "device", .key = Rsa_2048(), .issuer = root.get(),
                             .issuer_key = Ec_P256(), .serial = 2},
                            Now);
    // The client has no issuer, which is why its hint names its own common name as issuer. The <,
    // & and > in that name test escaping.
    Cert client = Make_Cert({.common_name = "client <A&B>", .key = Other_Ec_P256(), .serial = 3}, Now);
    // Valid from ninety days before Now until one day before Now, so it is already expired when
    // checked.
    Cert expired = Make_Cert({.common_name = "old client", .key = Other_Ec_P256(), .valid_from = -90 * Day,
                              .valid_until = -Day, .serial = 4},
                             Now);
};

} // namespace

TEST_F(TLS_Findings_Dialog, HintsAndRedRowNumbers)
{
    const QString first = Hint(1);
    // The hint is HTML, so the quotes and the <, & and > of the subject appear as entities here.
    // The plain-text details window shows the same name unescaped.
    for (const char* part : {"Subject: CN=&quot;client &lt;A&amp;B&gt;&quot;\n", "Issuer: CN=&quot;client", "Valid from: ", "Valid until: ",
                             "SHA-256 fingerprint: "})
        EXPECT_TRUE(first.contains(part)) << part << " in " << first.toStdString();
    EXPECT_TRUE(Hint(2).contains("error: known certificate row 2 expired on ")) << Hint(2).toStdString();
    EXPECT_TRUE(Hint(3).contains("not readable\nerror: known certificate row 3 is not in PEM form"))
        << Hint(3).toStdString();
    EXPECT_TRUE(Hint(4).contains("warning: known certificate row 4 is the same certificate as row 1"));
    EXPECT_TRUE(Hint(5).contains("warning: known certificate row 5 is the same certificate as the server certificate"));
    EXPECT_TRUE(Hint(6).isEmpty());

    // Only error rows (2 and 3) are red. Rows 4 and 5 have warnings, and those take the other
    // colour that Mark checks.
    const bool expected_red[] = {false, true, true, false, false, false};
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(Red(row), expected_red[row - 1]) << row;
}

TEST_F(TLS_Findings_Dialog, EditsAndLanguageChangesAreFollowed)
{
    auto* model = View()->Model();
    // A PEM header over a body that is no certificate turns row 1 into an error. Row 4 then loses
    // its duplicate warning, so findings are recomputed on each edit without showing the dialog
    // again.
    ASSERT_TRUE(model->setData(model->Cell_Index(TLS_Col_Certificate, 1), "-----BEGIN CERTIFICATE-----\nAAAA\n"));
    EXPECT_TRUE(Red(1));
    EXPECT_FALSE(Hint(4).contains("same certificate as row 1"));
    // Changing one entry of the text table reaches the next hint with no call on the dialog. The
    // hint is wrapped in a white-space:pre paragraph, which keeps its line breaks.
    state.Lang_Text.Set(2174, "Soggetto");
    EXPECT_TRUE(Hint(5).startsWith("<p style='white-space:pre'>Soggetto: CN=device")) << Hint(5).toStdString();
}

TEST_F(TLS_Findings_Dialog, RowsWithWarningsAreMarkedAsVisiblyAsRowsWithErrors)
{
    // Row 6 is blank and so unmarked. Both error rows and both warning rows are marked.
    const char* const expected[] = {"", "error", "error", "warning", "warning", ""};
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(Mark(row), expected[row - 1]) << row;
    auto* legend = form->findChild<QLabel*>("L_Cert_Legend");
    ASSERT_NE(legend, nullptr);
    EXPECT_TRUE(legend->isVisible());
    const QString text = legend->text();
    for (Tls_Severity severity : {Tls_Severity::Error, Tls_Severity::Warning})
        EXPECT_TRUE(text.contains(TLS_Known_Cert_Findings::Mark_Colour(severity).name())) << text.toStdString();
    EXPECT_TRUE(text.contains("error") && text.contains("warning")) << text.toStdString();
}

TEST_F(TLS_Findings_Dialog, DetailsOpenAWindowNamedAfterTheRowAndSubject)
{
    Details(2);
    // A readable row opens the window without any message box.
    EXPECT_TRUE(boxes.shown.empty()) << boxes.Last();
    QDialog* window = Details_Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Known certificate row 2 \u2014 CN=old client");
    const std::string text = window->findChild<QPlainTextEdit*>("M_Details")->toPlainText().toStdString();
    // rfind with position 0 tests for a prefix: the details text must start with the subject line.
    EXPECT_EQ(text.rfind("Subject: CN=old client\n", 0), 0u) << text;
    EXPECT_NE(text.find("\nerror: known certificate row 2 expired on "), std::string::npos) << text;
    EXPECT_FALSE(window->isModal()) << "the dialog stays usable beside it";
    QTest::keyClick(window, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Details_Window(), nullptr);
    EXPECT_TRUE(form->isVisible()) << "Escape closes the details only";

    // Row 3 has no readable certificate, so the title holds only the row.
    Details(3);   // not readable: no subject to name
    ASSERT_NE(Details_Window(), nullptr);
    EXPECT_EQ(Details_Window()->windowTitle().toStdString(), "Known certificate row 3");
    Details_Window()->close();
    // Row 7 is beyond the five filled rows and the blank row 6, so a message box is shown instead
    // of a window.
    Details(7);
    EXPECT_EQ(boxes.Last(), "This row holds no certificate.");
}
