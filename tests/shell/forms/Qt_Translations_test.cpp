// Qt's own texts follow the chosen language: the Yes and No of a question
// read Italian or German when the language file's name stands for a locale
// Qt has translations for, and English again when English is chosen.
#include <QMessageBox>
#include <QPushButton>

#include "shell/Options_Test_Support.h"
#include "support/Modal.h"
#include "ui/Qt_Message_Box.h"

namespace {

// The captions of a question's Yes and No buttons, as the user sees them.
QStringList Yes_And_No(const std::string& caption)
{
    Qt_Message_Box qt_boxes(caption);
    QStringList captions;
    When_Modal_Shows([&captions](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        captions = {box->button(QMessageBox::Yes)->text(), box->button(QMessageBox::No)->text()};
        box->button(QMessageBox::No)->click();
    });
    qt_boxes.Question("?");
    return captions;
}

TEST_F(Options_Fixture, QtsOwnButtonsFollowTheChosenLanguage)
{
    Write_Language("Deutsch");
    Write_Language("English");
    Write_Language("Italiano", Italiano_Test_Lines);
    Write_Settings("Italiano", false, false);
    Start();
    EXPECT_EQ(Yes_And_No(state.SW_Code), (QStringList{QString::fromUtf8("&S\xC3\xAC"), "&No"}));

    options->show();
    options->Language_Clicked(1);   // the slots in name order: Deutsch, English, Italiano
    EXPECT_EQ(Yes_And_No(state.SW_Code), (QStringList{"&Ja", "&Nein"}));
    options->Language_Clicked(2);
    EXPECT_EQ(Yes_And_No(state.SW_Code), (QStringList{"&Yes", "&No"}));
    options->hide();
}

} // namespace
