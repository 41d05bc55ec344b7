// The Set Communication dialog driven headless: labels and section heights,
// reading at every showing, DHCP disabling, TLS visibility, the dot key,
// OK with its checks and its write failures, Cancel with and without changes.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Form_Fixture.h"
#include "parameters/forms/Communication_Dialog.h"
#include "state/Shell_State.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"
#include "ui/Collapsible_Section.h"

namespace {

// The twelve IEC61850 server address edits in dot-chain order: four IP bytes, then four subnet
// mask bytes, then four gateway bytes. The DHCP test walks them all, and the dot-key test indexes
// them in step with the values it types.
constexpr const char* IEC61850_Address_Edits[] = {
    "E_IEC61850_Server_IP1",  "E_IEC61850_Server_IP2",  "E_IEC61850_Server_IP3",  "E_IEC61850_Server_IP4",
    "E_IEC61850_Server_SM1",  "E_IEC61850_Server_SM2",  "E_IEC61850_Server_SM3",  "E_IEC61850_Server_SM4",
    "E_IEC61850_Server_GAT1", "E_IEC61850_Server_GAT2", "E_IEC61850_Server_GAT3", "E_IEC61850_Server_GAT4"};

} // namespace

// Pins the dialog's fixed layout: title, width, captions, section heights and edit geometries,
// then checks that a language change re-labels it.
TEST_F(ParGen_Form, LabelsPlacesAndSectionHeights)
{
    Open();
    EXPECT_EQ(form->windowTitle(), "Set Communication");
    EXPECT_EQ(form->width(), 460);
    EXPECT_EQ(form->findChild<QLabel*>("L_SW_Desc")->text(), "Set Communication Setting");
    EXPECT_EQ(Field<QPushButton>("Btn_OK")->toolTip(), "Confirm and Save the current configuration");
    struct Expected {
        const char* name;
        const char* caption;
        int height;
    } sections[] = {{"CP_Ethernet_Connection", "1. Ethernet Connection", 206},
                    {"CP_IEC61850_Server", "2. IEC61850 Server", 206},
                    {"CP_TLS_Server", "3. TLS (Transport Layer Security) Server", 65},
                    {"CP_Modbus_TCP_Master", "4. Modbus TCP Master", 178},
                    {"CP_NTP", "5. NTP (Network Time Protocol)", 94}};
    // Each section must start where the one above ends, so top sums the heights: 0, 206, 412, 477
    // (412 + 65), 655 (477 + 178).
    int top = 0;
    for (const Expected& e : sections) {
        EXPECT_EQ(Section(e.name)->Caption(), e.caption);
        EXPECT_EQ(Section(e.name)->height(), e.height) << e.name;
        EXPECT_EQ(Section(e.name)->y(), top) << e.name;
        top += e.height;
    }
    EXPECT_EQ(Field("E_IEC61850_Server_IP2")->geometry(), QRect(252, 9, 55, 21));
    EXPECT_EQ(Field("E_IEC61850_Server_GAT4")->geometry(), QRect(374, 66, 55, 21));
    EXPECT_EQ(Field("E_EthConn_Device_Name")->geometry(), QRect(191, 9, 238, 21));
    EXPECT_EQ(Box("CB_IEC61850_Server_En_GAT")->geometry(), QRect(14, 68, 175, 17));
    EXPECT_EQ(Box("CB_IEC61850_Server_En_GAT")->text(), "Gateway");
    EXPECT_EQ(Field("E_EthConn_Sec_DNS_IP3")->toolTip(), "Insert Third byte of Secondary DNS");
    EXPECT_EQ(Field("E_EthConn_Device_Name")->maxLength(), 31);
    EXPECT_EQ(Field("E_IEC61850_Name_of_Server")->maxLength(), 15);
    // The WiFi DHCP box is shown but disabled from the start.
    EXPECT_FALSE(Box("CB_EthConn_En_DHCP_WiFi")->isEnabled());

    // A language change re-labels the dialog.
    state.Lang_Text.Set(1932, "Ethernet-Verbindung");
    state.Lang_Text.Set(1939, "DNS aktivieren");
    // Set_Lang takes texts from the language table; the caption keeps its "1. " prefix and only
    // the words after it change.
    form->Set_Lang();
    EXPECT_EQ(Section("CP_Ethernet_Connection")->Caption(), "1. Ethernet-Verbindung");
    EXPECT_EQ(Box("CB_EthConn_Enable_DNS")->text(), "DNS aktivieren");
}

// With no file the dialog opens on defaults and shows no box, but OK is refused until the empty
// NTP poll time is filled in.
TEST_F(ParGen_Form, NewConfigurationOpensWithDefaultsAndNeedsAPollTime)
{
    Open();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(Text("E_IEC61850_Server_IP4"), "10");
    EXPECT_EQ(Text("E_EthConn_Sec_DNS_IP3"), "8");
    EXPECT_EQ(Text("E_IEC61850_Name_of_Server"), "Gateway");
    EXPECT_FALSE(form->Is_Change);

    form->Accept_Clicked();
    // The failed check shows its box, keeps the dialog open and writes no file.
    EXPECT_EQ(boxes.Last(), "Error NTP!! Poll Time must be between 0 and 10000000 seconds");
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(std::filesystem::exists(state.Configuration.Files.ParGen));

    Set("E_NTP_Poll_Time", "60");
    form->Accept_Clicked();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // Only the poll time differs from the no-file defaults, so every other key is written with its
    // default value.
    ParGen_Values expected = ParGen_No_File_Values();
    expected[ParGen_Index("NTP_Poll_Time")] = "60";
    EXPECT_EQ(File(), ParGen_Text(expected));
}

// Values read from a file must be written back exactly as read, even those the edits would not
// hold as typed.
TEST_F(ParGen_Form, OpeningAndSavingKeepsEveryValue)
{
    ParGen_Values values = ParGen_No_File_Values();
    // Surrounding spaces on every text and block value show that nothing is trimmed on the way in
    // or out.
    for (std::size_t i = 0; i < ParGen_Key_Count; ++i)
        if (ParGen_Keys[i].kind == ParGen_Kind::Text || ParGen_Keys[i].kind == ParGen_Kind::Block)
            values[i] = " text " + std::to_string(i) + " ";
    values[ParGen_Index("TLS_Server_Key")] = "-----BEGIN-----\nAB\n\n-----END-----\n";
    values[ParGen_Index("IEC61850_Server_Name_Of_Server")] = "Name";
    // Forty characters against a maxLength of 31: the saved file must still hold all forty.
    values[ParGen_Index("Eth_Conn_Device_Name")] = std::string(40, 'd');   // longer than the edit allows
    // A leading zero in an address byte must survive the round trip.
    values[ParGen_Index("IEC61850_Server_IP1")] = "010";
    values[ParGen_Index("NTP_Poll_Time")] = "5";
    // Every flag is switched on except DHCP on cable, which keeps its default.
    for (std::size_t i = 0; i < ParGen_Key_Count; ++i)
        if (Is_Flag_Kind(ParGen_Keys[i].kind) && ParGen_Keys[i].key != "Eth_Conn_DHCP_Cable")
            values[i] = "1";
    folder.Write("ParGen.xml", ParGen_Text(values));
    Open();
    form->Accept_Clicked();
    // The only box: the TLS findings on the pasted texts, answered Yes.
    ASSERT_EQ(boxes.shown.size(), 1u) << boxes.Last();
    EXPECT_EQ(boxes.shown[0].kind, "question");
    EXPECT_EQ(File(), ParGen_Text(values));
}

TEST_F(ParGen_Form, EveryShowingReadsTheFileAgain)
{
    folder.Write("ParGen.xml", "<Par_Gen><IEC61850_Server_Port>555</IEC61850_Server_Port></Par_Gen>");
    Open();
    EXPECT_EQ(Text("E_IEC61850_Server_Port"), "555");
    // The key is absent from a file that exists, and the edit shows "4", not the "8" shown when
    // there is no file at all.
    EXPECT_EQ(Text("E_EthConn_Sec_DNS_IP3"), "4");
    Set("E_IEC61850_Server_Port", "1");
    // Closing throws away the typed "1". The next showing reads 777 from the file and starts with
    // no change recorded.
    form->close();
    folder.Write("ParGen.xml", "<Par_Gen><IEC61850_Server_Port>777</IEC61850_Server_Port></Par_Gen>");
    Open();
    EXPECT_EQ(Text("E_IEC61850_Server_Port"), "777");
    EXPECT_FALSE(form->Is_Change);
}

TEST_F(ParGen_Form, DhcpOnCableDisablesTheTwelveAddressEditsButTheyAreStillChecked)
{
    Open();
    // An out-of-range byte entered before DHCP is switched on.
    Set("E_IEC61850_Server_IP2", "300");
    Box("CB_EthConn_En_DHCP_Cable")->click();
    for (const char* name : IEC61850_Address_Edits)
        EXPECT_FALSE(Field(name)->isEnabled()) << name;
    // Disabling an edit keeps its text.
    EXPECT_EQ(Text("E_IEC61850_Server_IP2"), "300");
    for (const char* name : {"E_IEC61850_Server_Port", "E_IEC61850_Server_Password", "E_IEC61850_Name_of_Server"})
        EXPECT_TRUE(Field(name)->isEnabled()) << name;
    EXPECT_TRUE(Box("CB_IEC61850_Server_En_GAT")->isEnabled());
    // The poll time is filled in so that the out-of-range byte is the only thing left for OK to
    // report, although its edit is disabled.
    Set("E_NTP_Poll_Time", "1");
    form->Accept_Clicked();
    EXPECT_EQ(boxes.Last(), "Error IEC61850 Server!! IP Address 2 must be between 0 and 255");

    // Switching DHCP off again re-enables all twelve edits.
    Box("CB_EthConn_En_DHCP_Cable")->click();
    for (const char* name : IEC61850_Address_Edits)
        EXPECT_TRUE(Field(name)->isEnabled()) << name;
}

TEST_F(ParGen_Form, TlsRowsShowOnlyWithTlsOnAndTheSectionsBelowFollow)
{
    Open();
    const char* rows[] = {"E_TLS_Server_Key", "E_TLS_Server_Key_Pass", "E_TLS_Server_Server_Cert",
                          "E_TLS_Server_Root_Cert", "CB_TLS_Server_En_Known_Cert", "L_TLS_Server_Key"};
    // isVisible is true only if every parent is shown as well, so a row inside a hidden area
    // counts as hidden.
    auto visible = [&](const char* name) { return form->findChild<QWidget*>(name)->isVisible(); };
    for (const char* name : rows)
        EXPECT_FALSE(visible(name)) << name;
    const int modbus_top = Section("CP_Modbus_TCP_Master")->y();

    Box("CB_TLS_Server_Enable")->click();
    // The key text is set here so the test can check that it survives TLS being switched off and
    // on.
    Field<QPlainTextEdit>("E_TLS_Server_Key")->setPlainText("KEY\nLINE");
    Settle();
    for (const char* name : rows)
        EXPECT_TRUE(visible(name)) << name;
    EXPECT_EQ(Section("CP_TLS_Server")->height(), 205);
    // The TLS section grows from 65 to 205, so the sections below must move down by exactly the
    // difference, 140.
    EXPECT_EQ(Section("CP_Modbus_TCP_Master")->y(), modbus_top + 140);

    Box("CB_TLS_Server_Enable")->click();
    Box("CB_TLS_Server_Enable")->click();
    Settle();
    // Hiding the rows does not clear what was typed in them.
    EXPECT_EQ(Field<QPlainTextEdit>("E_TLS_Server_Key")->toPlainText(), "KEY\nLINE");
    Box("CB_TLS_Server_Enable")->click();
    Settle();
    EXPECT_EQ(Section("CP_TLS_Server")->height(), 65);
    EXPECT_EQ(Section("CP_Modbus_TCP_Master")->y(), modbus_top);
}

TEST_F(ParGen_Form, TheDotKeyMovesAlongItsChainAndIsNeverTyped)
{
    Open();
    form->activateWindow();
    // Key events reach the focused edit only once the window is active, so the test waits for
    // activation before typing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Field("E_IEC61850_Server_IP1")->setFocus(Qt::TabFocusReason);
    // The trailing dot comes after the last gateway byte. Focus stays on GAT4, the end of the
    // chain, rather than wrapping round.
    Type("10.1.2.3.255.255.0.0.1.2.3.4.");
    EXPECT_EQ(QApplication::focusWidget(), Field("E_IEC61850_Server_GAT4"));
    const char* typed[] = {"10", "1", "2", "3", "255", "255", "0", "0", "1", "2", "3", "4"};
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(Text(IEC61850_Address_Edits[i]), typed[i]) << IEC61850_Address_Edits[i];

    // Each hop gives where a dot in one edit sends focus. Pri_DNS_IP4 goes on to the secondary
    // DNS, while Sec_DNS_IP4 and Modbus GAT4 end their chains and keep focus.
    struct Hop {
        const char* from;
        const char* to;
    } hops[] = {{"E_EthConn_Pri_DNS_IP4", "E_EthConn_Sec_DNS_IP1"}, {"E_EthConn_Sec_DNS_IP4", "E_EthConn_Sec_DNS_IP4"},
                {"E_ModbusTCPMaster_IP4", "E_ModbusTCPMaster_SM1"}, {"E_ModbusTCPMaster_SM4", "E_ModbusTCPMaster_GAT1"},
                {"E_ModbusTCPMaster_GAT4", "E_ModbusTCPMaster_GAT4"}};
    for (const Hop& hop : hops) {
        Field(hop.from)->setFocus(Qt::TabFocusReason);
        Type(".");
        EXPECT_EQ(QApplication::focusWidget(), Field(hop.to)) << hop.from;
        // The dot only moves focus; it never becomes part of an edit's text.
        EXPECT_FALSE(Text(hop.from).contains('.')) << hop.from;
    }
    // A dot does not enter a collapsed section's edits.
    Section("CP_Modbus_TCP_Master")->Set_Expanded(false);
    Field("E_EthConn_Pri_DNS_IP1")->setFocus(Qt::TabFocusReason);
    Type("9.");
    // After the Modbus section is collapsed, a dot in the primary DNS still steps to the next byte
    // within the Ethernet section.
    EXPECT_EQ(QApplication::focusWidget(), Field("E_EthConn_Pri_DNS_IP2"));
}

TEST_F(ParGen_Form, CancelAsksOnlyAfterAChange)
{
    // An existing but empty file lets the end of the test check that cancelling never touched it.
    folder.Write("ParGen.xml", "<Par_Gen/>");
    Open();
    // Nothing has changed, so Cancel closes at once with Rejected and asks nothing.
    form->Cancel_Clicked();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_FALSE(form->isVisible());

    Open();
    Box("CB_IEC61850_Server_En_GAT")->click();
    // The answers are used in order. The first question is answered No and keeps the dialog open;
    // the second Cancel is answered Yes and closes it.
    boxes.answers = {false, true};
    form->Cancel_Clicked();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, "question");
    EXPECT_EQ(boxes.Last(), "Do you want to exit without saving changes?");
    EXPECT_TRUE(form->isVisible());
    form->Cancel_Clicked();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(File(), "<Par_Gen/>");

    Open();
    Set("E_NTP_Server_URL", "pool");
    form->close();   // the close box does not ask
    // Two boxes: one from each Cancel above. Closing the window adds none.
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(File(), "<Par_Gen/>");
}

TEST_F(ParGen_Form, AnIllFormedFileIsReportedAndKeptAsBak)
{
    // Among them what the parser alone would take for XML: each is reported,
    // never read in part.
    const char* broken[] = {
        "<Par_Gen><NTP_Poll_Time>5</Par_Gen>",
        "<Par_Gen><NTP_Poll_Time>5</NTP_Poll_Time></Par_Gen>\n=======\n<Par_Gen/>\n>>>>>>> other\n",
        "<Par_Gen><NTP_Poll_Time>5</NTP_Poll_Time></Par_Gen><Par_Gen/>",
        "<Par_Gen><NTP_Poll_Time>5</NTP_Poll_Time><NTP_Server_URL>&#&#48;</NTP_Server_URL></Par_Gen>",
        "<Par_Gen a=\"1\" a=\"2\"><NTP_Poll_Time>5</NTP_Poll_Time></Par_Gen>",
    };
    for (const char* text : broken) {
        // The backup left by the previous text is removed first, so the later check reads this
        // text's own copy.
        std::filesystem::remove(folder / "ParGen.xml.bak");
        folder.Write("ParGen.xml", text);
        // The box count is cleared so it is checked once for each broken text.
        boxes.shown.clear();
        Open();
        ASSERT_EQ(boxes.shown.size(), 1u) << text;
        EXPECT_EQ(boxes.shown[0].kind, "error");
        EXPECT_NE(boxes.Last().find("The file " + state.Configuration.Files.ParGen.string() + " cannot be read: "),
                  std::string::npos)
            << text;
        // Each broken text has a poll time of 5, yet none of it is read: the edit stays empty.
        EXPECT_EQ(Text("E_NTP_Poll_Time"), "") << text;
        // The no-file default "8" shows the form fell back to defaults, not to the "4" of a
        // readable file that lacks the key.
        EXPECT_EQ(Text("E_EthConn_Sec_DNS_IP3"), "8");
        Set("E_NTP_Poll_Time", "5");
        form->Accept_Clicked();
        EXPECT_FALSE(form->isVisible()) << text;
        // OK keeps the broken text as a .bak copy and then writes the file with the new value.
        EXPECT_EQ(Temp_Folder::Read(folder / "ParGen.xml.bak"), text);
        EXPECT_EQ(Read_ParGen_File(state.Configuration.Files.ParGen).values[ParGen_Index("NTP_Poll_Time")], "5");
    }
}

// A file that is there but cannot be read (here a link loop) is not taken
// for an absent one: reported, and never saved over, since no copy of it
// can be kept.
TEST_F(ParGen_Form, AFileThatCannotBeReachedIsReportedAndNotSavedOver)
{
    // A link that points at itself, so resolving the name loops.
    std::filesystem::create_symlink("ParGen.xml", folder / "ParGen.xml");
    Open();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.Last().find("The file " + state.Configuration.Files.ParGen.string() + " cannot be read: "),
              std::string::npos);
    Set("E_NTP_Poll_Time", "5");
    form->Accept_Clicked();
    // OK adds a second box, the dialog stays open, and the link is still there.
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "ParGen.xml"));
}

TEST_F(ParGen_Form, AFailedWriteKeepsTheDialogOpenWithTheUsersValues)
{
    // The parent folder does not exist, so the write must fail.
    state.Configuration.Files.ParGen = folder / "gone" / "ParGen.xml";
    Open();
    Set("E_NTP_Poll_Time", "5");
    Set("E_EthConn_Device_Name", "host");
    form->Accept_Clicked();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.Last().find(state.Configuration.Files.ParGen.string()), std::string::npos);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Text("E_EthConn_Device_Name"), "host");
    // What was typed stays in the edits and the change flag stays set.
    EXPECT_TRUE(form->Is_Change);
}

TEST_F(ParGen_Form, WidthStaysAt460AndTheWheelScrollsTheColumn)
{
    Open();
    form->resize(700, 500);
    // Width stays fixed at 460 while height follows the resize.
    EXPECT_EQ(form->width(), 460);
    EXPECT_EQ(form->height(), 500);
    auto* column = Field<QScrollArea>("CPG");
    EXPECT_EQ(column->verticalScrollBar()->value(), 0);
    QPoint inside(100, 100);
    // An angle delta of -120 is one wheel notch downward, which should scroll the column away from
    // its top.
    QWheelEvent wheel(inside, column->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(column->viewport(), &wheel);
    EXPECT_GT(column->verticalScrollBar()->value(), 0);
}

TEST_F(ParGen_Form, ClickingAHeaderCollapsesAndExpandsItsSection)
{
    Open();
    Collapsible_Section* iec = Section("CP_IEC61850_Server");
    const int tls_top = Section("CP_TLS_Server")->y();
    // The section's clickable header is its child widget named "Header".
    QWidget* header = iec->findChild<QWidget*>("Header");
    QTest::mouseClick(header, Qt::LeftButton);
    Settle();
    EXPECT_FALSE(iec->Is_Expanded());
    EXPECT_EQ(iec->height(), Collapsible_Section::Header_Height);
    EXPECT_FALSE(Field("E_IEC61850_Server_Port")->isVisible());
    // Sections below move up by the collapsed height difference, 206 minus Header_Height.
    EXPECT_EQ(Section("CP_TLS_Server")->y(), tls_top - 206 + Collapsible_Section::Header_Height);
    QTest::mouseClick(header, Qt::LeftButton);
    Settle();
    EXPECT_EQ(iec->height(), 206);
    EXPECT_TRUE(Field("E_IEC61850_Server_Port")->isVisible());
    // Expanding again restores the full 206 and puts TLS back at its first top.
    EXPECT_EQ(Section("CP_TLS_Server")->y(), tls_top);
}

