// What every window shows reads exactly as it stands: each caption is the
// window's own text with nothing appended, and names, paths and texts of the
// table are never taken as markup, in labels and in message boxes alike.
#include <QApplication>
#include <QFrame>
#include <QMessageBox>
#include <QTextDocument>

#include "shell/Options_Test_Support.h"
#include "support/Modal.h"
#include "ui/Qt_Message_Box.h"

namespace {

// A name holding HTML tags and a line break. It is used as a configuration name, a language name
// and a message, to show that markup is displayed literally.
const char* Markup_Name = "<h1>Plant<br>B";

// The hint of `widget` as a tooltip shows it.
std::string Hint_As_Shown(QWidget* widget)
{
    // A plain tooltip is returned as it stands. One that Qt would take as rich text is rendered
    // through QTextDocument, giving the text a user actually reads.
    QString hint = widget->toolTip();
    if (!Qt::mightBeRichText(hint))
        return hint.toStdString();
    QTextDocument shown;
    shown.setHtml(hint);
    return shown.toPlainText().toStdString();
}

TEST_F(Options_Fixture, EveryCaptionIsTheWindowsOwnText)
{
    Start();
    Create_All_Forms();
    // A display name would be appended to every caption by the window system.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    // Each form's name paired with the caption it must show: the window title or a table entry.
    const std::pair<const char*, std::string> captions[] = {
        {"main window", state.Window_Title}, {"New_Project", state.Lang_Text[100]},
        {"OpenConf", state.Lang_Text[200]}, {"SoftOptions", state.Lang_Text[300]},
        {"Boot", state.Lang_Text[1002]}, {"ParGen", state.Lang_Text[400]},
        {"TLS_Server_Known_Cert", state.Lang_Text[800]}, {"IEC61850_Variables", state.Lang_Text[900]},
        {"Modbus_TCP_Master_Set_Access", state.Lang_Text[1300]}};
    auto all = All_Forms();
    // Forms are looked up by name; map::at throws if a form is absent.
    std::map<std::string, QWidget*> forms(all.begin(), all.end());
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(forms.at(name)->windowTitle().toStdString(), caption) << name;
}

TEST_F(Options_Fixture, NamesAndTextsAreNeverMarkup)
{
    // The .keep file makes the bin folder exist. In the settings the tags are escaped as &lt; and
    // &gt;, so the saved name reads back as Markup_Name.
    folder.Write("PROJECTS/" + std::string(Markup_Name) + "/bin/.keep", "");
    folder.Write("Verdalis.xml", std::string("<Conf_Settings><lastproj><projectname>&lt;h1&gt;Plant&lt;br&gt;B"
                                             "</projectname></lastproj></Conf_Settings>"));
    Write_Language("<b>Deutsch");
    Start();
    Create_All_Forms();
    EXPECT_EQ(window->findChild<QLabel*>("L_Name_Conf_L2")->text().toStdString(), Markup_Name);
    EXPECT_EQ(Hint_As_Shown(window->findChild<QLabel*>("L_Name_Conf_L2")), Markup_Name);
    options->show();
    EXPECT_EQ(Options_Text("L_L1"), "<b>Deutsch");
    options->hide();
    // A label that carries a link is markup by design; its texts go in escaped.
    for (auto [name, form] : All_Forms())
        for (QLabel* label : form->findChildren<QLabel*>()) {
            // Labels that carry mouse-clickable links are skipped; every other label must use the
            // PlainText format.
            if (!(label->textInteractionFlags() & Qt::LinksAccessibleByMouse)) {
                EXPECT_EQ(label->textFormat(), Qt::PlainText) << name << "/" << label->objectName().toStdString();
            }
        }
}

TEST_F(Options_Fixture, ALongConfigurationNameIsCutToItsFrameWithTheWholeNameInTheHint)
{
    // 120 W's make the name far wider than the frame around it.
    const std::string name = "Substation " + std::string(120, 'W') + " end";
    folder.Write("PROJECTS/" + name + "/bin/.keep", "");
    folder.Write("Verdalis.xml",
                 "<Conf_Settings><lastproj><projectname>" + name + "</projectname></lastproj></Conf_Settings>");
    Start();
    auto* line = window->findChild<QLabel*>("L_Name_Conf_L2");
    auto* frame = window->findChild<QFrame*>("Shape2");
    // The label must stay inside Shape2 even for this name.
    EXPECT_LE(line->geometry().right(), frame->geometry().right());
    // The cut text ends in an ellipsis (U+2026), and what comes before it is the start of the full
    // name.
    EXPECT_TRUE(line->text().endsWith(QChar(0x2026))) << line->text().toStdString();
    EXPECT_TRUE(QString::fromStdString(name).startsWith(line->text().chopped(1)));
    // The hint carries the whole, uncut name.
    EXPECT_EQ(Hint_As_Shown(line), name);
}

TEST(Qt_Message_Box, CarriesItsCaptionAndShowsPlainText)
{
    std::string caption = "CS48210";
    Qt_Message_Box boxes(caption);
    const std::string text = std::string(Markup_Name) + ": not readable";
    QString shown_caption;
    Qt::TextFormat shown_format = Qt::AutoText;
    QString shown_text;
    When_Modal_Shows([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        shown_caption = box->windowTitle();
        shown_format = box->textFormat();
        shown_text = box->text();
        // Clicking No makes Question return false. It also ends the box's modal loop, after its
        // caption, format and text were recorded.
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(boxes.Question(text));
    EXPECT_EQ(shown_caption, "CS48210");
    EXPECT_EQ(shown_format, Qt::PlainText);
    EXPECT_EQ(shown_text.toStdString(), text);
}

} // namespace
