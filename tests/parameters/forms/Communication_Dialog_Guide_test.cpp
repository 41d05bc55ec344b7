// Set Communication leads the user: a refused check opens, scrolls to and
// focuses the field at fault; the dot key scrolls the next address edit into
// view; a length limit raised by the file follows the text back down; the
// TLS blocks scroll when longer, leave the wheel to the column and open a
// larger editor on double click.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Form_Fixture.h"
#include "support/Modal.h"

namespace {

// True when the whole of `field` lies inside the visible part of the column.
bool In_View(QScrollArea* column, QWidget* field)
{
    QRect rect(field->mapTo(column->viewport(), QPoint(0, 0)), field->size());
    return field->isVisible() && column->viewport()->rect().contains(rect);
}

} // namespace

TEST_F(ParGen_Form, TheDotKeyScrollsTheNextEditIntoView)
{
    Open();
    form->resize(460, 200);   // a column a few rows high
    Settle();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* column = Field<QScrollArea>("CPG");
    const std::pair<const char*, const char*> hops[] = {{"E_EthConn_Pri_DNS_IP4", "E_EthConn_Sec_DNS_IP1"},
                                                        {"E_IEC61850_Server_IP4", "E_IEC61850_Server_SM1"},
                                                        {"E_ModbusTCPMaster_SM4", "E_ModbusTCPMaster_GAT1"}};
    for (auto [from, to] : hops) {
        // The edit typed in sits at the bottom of the view; the next row lies below it.
        QLineEdit* edit = Field(from);
        column->verticalScrollBar()->setValue(edit->mapTo(column->widget(), QPoint(0, edit->height())).y()
                                              - column->viewport()->height());
        ASSERT_TRUE(In_View(column, edit)) << from;
        ASSERT_FALSE(In_View(column, Field(to))) << to;
        edit->setFocus(Qt::TabFocusReason);
        Type(".");
        EXPECT_EQ(QApplication::focusWidget(), Field(to)) << from;
        EXPECT_TRUE(In_View(column, Field(to))) << to;
    }
}

// After a refused OK the field at fault has the focus, in view, its section open.
TEST_F(ParGen_Form, ARefusedCheckLeadsToTheFieldAtFault)
{
    Open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* column = Field<QScrollArea>("CPG");
    const struct {
        const char* field;
        const char* bad;
        const char* section;
    } cases[] = {{"E_NTP_Poll_Time", "x", "CP_NTP"},
                 {"E_ModbusTCPMaster_SM3", "256", "CP_Modbus_TCP_Master"},
                 {"E_IEC61850_Server_Port", "10000", "CP_IEC61850_Server"}};
    Set("E_NTP_Poll_Time", "60");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        Set(c.field, c.bad);
        for (Collapsible_Section* section : form->findChildren<Collapsible_Section*>())
            section->Set_Expanded(false);
        Settle();
        column->verticalScrollBar()->setValue(0);
        Field("E_EthConn_Device_Name")->setFocus();
        boxes.shown.clear();
        form->Accept_Clicked();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].kind, "error");
        EXPECT_TRUE(Section(c.section)->Is_Expanded());
        EXPECT_EQ(QApplication::focusWidget(), Field(c.field));
        Settle();
        EXPECT_TRUE(In_View(column, Field(c.field)));
        Set(c.field, "0");
    }
    EXPECT_TRUE(form->isVisible());
}

// A longer name read from the file is shown whole; as it is shortened the
// limit comes back down, so a long name cannot be typed back.
TEST_F(ParGen_Form, ALimitRaisedByTheFileFollowsTheTextBackDown)
{
    ParGen_Values values = ParGen_No_File_Values();
    values[ParGen_Index("Eth_Conn_Device_Name")] = std::string(40, 'd');
    values[ParGen_Index("IEC61850_Server_Name_Of_Server")] = std::string(20, 'n');
    folder.Write("ParGen.xml", ParGen_Text(values));
    Open();
    const struct {
        const char* edit;
        int nominal;
        int read;
    } cases[] = {{"E_EthConn_Device_Name", 31, 40}, {"E_IEC61850_Name_of_Server", 15, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        QLineEdit* edit = Field(c.edit);
        EXPECT_EQ(edit->text().size(), c.read);
        edit->setFocus();
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->maxLength(), c.read - 2);
        QTest::keyClicks(edit, "xyz");
        EXPECT_EQ(edit->text().size(), c.read - 2) << "nothing can be typed beyond the shortened text";
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        EXPECT_EQ(edit->maxLength(), c.nominal);
        QTest::keyClicks(edit, QString(c.read, 'a'));
        EXPECT_EQ(edit->text().size(), c.nominal);
    }
}

TEST_F(ParGen_Form, TheTlsBlocksScrollWhenLongerAndLeaveTheWheelToTheColumn)
{
    Open();
    Box("CB_TLS_Server_Enable")->setChecked(true);
    form->resize(460, 400);
    Settle();
    auto* column = Field<QScrollArea>("CPG");
    auto* block = Field<QPlainTextEdit>("E_TLS_Server_Key");
    EXPECT_EQ(block->height(), 23);
    EXPECT_FALSE(block->verticalScrollBar()->isVisible());
    block->setPlainText("-----BEGIN PRIVATE KEY-----\nMIIE\nAAAA\n-----END PRIVATE KEY-----\n");
    Settle();
    EXPECT_TRUE(block->verticalScrollBar()->isVisible()) << "a longer text gets a scroll bar";
    column->verticalScrollBar()->setValue(0);
    QPoint inside(10, 10);
    QWheelEvent wheel(inside, block->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(block->viewport(), &wheel);
    EXPECT_GT(column->verticalScrollBar()->value(), 0) << "the wheel scrolls the column";
    EXPECT_EQ(block->verticalScrollBar()->value(), 0) << "not the block";
}

// A double click opens the larger editor: OK writes its text back, Cancel not.
TEST_F(ParGen_Form, ADoubleClickOnATlsBlockOpensALargerEditor)
{
    Open();
    Box("CB_TLS_Server_Enable")->setChecked(true);
    Settle();
    const struct {
        const char* block;
        const char* button;
        const char* after;
    } cases[] = {{"E_TLS_Server_Server_Cert", "Btn_OK", "line 1\nline 2\nline 3"},
                 {"E_TLS_Server_Root_Cert", "Btn_Cancel", "old"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        auto* block = Field<QPlainTextEdit>(c.block);
        block->setPlainText("old");
        form->Is_Change = false;
        QString caption;
        When_Modal_Shows([&](QWidget* editor) {
            caption = editor->windowTitle();
            auto* text = editor->findChild<QPlainTextEdit*>("E_Text");
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->toPlainText(), "old");
            EXPECT_GT(text->height(), 200);
            text->setPlainText("line 1\nline 2\nline 3");
            editor->findChild<QPushButton*>(c.button)->click();
        });
        QTest::mouseDClick(block->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(block->toPlainText(), c.after);
        EXPECT_EQ(form->Is_Change, std::string(c.button) == "Btn_OK");
        QLabel* label = form->findChild<QLabel*>(QString(c.block).replace("E_", "L_"));
        EXPECT_EQ(caption, label->text());
    }
}
