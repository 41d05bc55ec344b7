// A language picked in the Options dialog relabels every form of the tool at
// once: after the change, no caption, label, button, tab, column title or
// tooltip of any form still shows a built-in English text.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "localisation/Default_Texts.h"
#include "shell/Options_Test_Support.h"

namespace {

// A language in which entry n reads "Tn", with the English blanks around it.
std::string Marked_Language()
{
    std::string lines;
    for (const Default_Text& text : Built_In_Texts()) {
        std::string marked = "T" + std::to_string(text.index);
        if (text.text.front() == ' ')
            marked = " " + marked;
        if (text.text.back() == ' ')
            marked += " ";
        lines += "STR" + std::to_string(text.index) + " = \xC2\xB6" + marked + "\xC2\xB6\n";
    }
    return lines;
}

struct Shown_Text {
    QString control;
    QString text;
};

// Every text a form shows, with the control showing it; dialogs inside the
// form (the main window is the parent of every dialog) are left to themselves.
std::vector<Shown_Text> Shown_Texts(QWidget* form)
{
    std::vector<Shown_Text> texts{{form->objectName(), form->windowTitle()}};
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (widget->window() != form)
            continue;
        auto add = [&](const QString& text) { texts.push_back({widget->objectName(), text}); };
        add(widget->toolTip());
        if (auto* label = qobject_cast<QLabel*>(widget))
            add(label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(button->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            add(group->title());
        if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i));
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model())
            for (int column = 0; column < view->model()->columnCount(); ++column) {
                add(view->model()->headerData(column, Qt::Horizontal).toString());
                add(view->model()->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString());
            }
    }
    return texts;
}

// Captions that are fixed texts of their form, not entries of the table.
bool Fixed_Caption(const char* form, const QString& control)
{
    return std::string(form) == "Modbus_TCP_Master_Set_Access"
           && (control == "Btn_CopyRow" || control == "Btn_PasteRow");
}

void Expect_No_English(const char* name, QWidget* form)
{
    static const std::map<QString, int> english = [] {
        std::map<QString, int> texts;
        for (const Default_Text& text : Built_In_Texts())
            if (text.text.size() > 1)
                texts.emplace(QString::fromUtf8(text.text.data(), static_cast<int>(text.text.size())), text.index);
        return texts;
    }();
    ASSERT_NE(form, nullptr) << name;
    for (const Shown_Text& shown : Shown_Texts(form))
        if (auto found = english.find(shown.text); found != english.end() && !Fixed_Caption(name, shown.control))
            ADD_FAILURE() << name << "/" << shown.control.toStdString() << " still shows entry " << found->second
                          << " \"" << shown.text.toStdString() << '"';
}

} // namespace

TEST_F(Options_Fixture, ALanguageChangeRelabelsEveryForm)
{
    Write_Language("Marked", Marked_Language());
    Start();
    Create_All_Forms();

    options->show();
    options->Language_Clicked(1);
    options->hide();

    for (auto [name, form] : All_Forms())
        Expect_No_English(name, form);
    EXPECT_EQ(window->findChild<QAbstractButton*>("Btn_New")->text(), "T15");
}

// Dialogs are made on their first showing: one made after a language
// change labels itself in that language, and none is made before it is used.
TEST_F(Options_Fixture, AFormMadeAfterALanguageChangeReadsInThatLanguage)
{
    Write_Language("Marked", Marked_Language());
    Start();
    Main_Window_Forms& forms = window->Forms();
    int made = 0;
    forms.Modbus_Rules.Set_Maker([&] {
        ++made;
        return new Modbus_Rules_Dialog(state, boxes, window.get());
    });
    options->show();
    options->Language_Clicked(1);
    options->hide();
    EXPECT_EQ(made, 0);
    EXPECT_EQ(forms.Modbus_Rules.Existing(), nullptr);

    QDialog* modbus = forms.Modbus_Rules.Get();
    EXPECT_EQ(forms.Modbus_Rules.Get(), modbus);
    EXPECT_EQ(made, 1);
    Expect_No_English("Modbus_TCP_Master_Set_Access", modbus);
}
