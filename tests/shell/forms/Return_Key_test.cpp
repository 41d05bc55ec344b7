// Return on a focused push button presses it in every window of the tool,
// while Return inside a grid keeps the grid's own Enter behaviour.
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "shell/Options_Test_Support.h"
#include "ui/Grid_View.h"

namespace {

// Gives the button keyboard focus as Tab would, then sends a press and release of Return straight
// to it, so the test shows what Return alone does on the focused button.
void Press_Return_On(QAbstractButton* button)
{
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Return);
}

TEST_F(Options_Fixture, ReturnPressesTheFocusedButtonInEveryWindow)
{
    Start();
    Create_All_Forms();
    window->show();
    QApplication::setActiveWindow(window.get());
    // With no project open, pressing the generate button by Return must produce exactly one error
    // box, which proves the key reached the button's click.
    Press_Return_On(window->findChild<QAbstractButton*>("Btn_Prm_Gen"));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error! Project not Valid"});

    // Each dialog's closing button: pressed, it hides its dialog.
    const std::pair<QWidget*, const char*> buttons[] = {
        {window->Forms().New_Project.Existing(), "Btn_Cancel"}, {window->Forms().Open_Project.Existing(), "Btn_Cancel"},
        {options, "Btn_Cancel"}, {about, "LbButton1"}, {window->Forms().Update.Existing(), "Btn_Cancel"},
        {window->Forms().Communication.Existing(), "Btn_Cancel"}, {window->Forms().Known_Certificates.Existing(), "Btn_Cancel"},
        {window->Forms().Variables.Existing(), "Btn_Cancel"},
        {window->Forms().Modbus_Rules.Existing(), "Btn_Cancel"}};
    // Each dialog is shown and made active before the key is sent; the dialog being hidden
    // afterwards shows its closing button was pressed, and the trailing hide leaves the next
    // dialog starting alone even when a check fails.
    for (auto [form, name] : buttons) {
        SCOPED_TRACE(form->objectName().toStdString());
        form->show();
        QApplication::setActiveWindow(form);
        auto* button = form->findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr);
        Press_Return_On(button);
        EXPECT_FALSE(form->isVisible());
        form->hide();
    }
}

TEST_F(Options_Fixture, ReturnInAGridKeepsTheGridsEnterBehaviour)
{
    Start();
    Create_All_Forms();
    state.Settings.Enable_Jump_Field = true;
    QWidget* dialog = window->Forms().Variables.Existing();
    dialog->show();
    QApplication::setActiveWindow(dialog);
    auto* grid = dialog->findChild<Grid_View*>("ACG");
    ASSERT_NE(grid, nullptr);
    grid->Set_Jump_On_Enter(true);
    // From cell (1,1), Return with jump-on-Enter set must move the current cell to column 2; had
    // Return pressed a button instead, the dialog would have closed or a box would have shown.
    grid->Set_Current_Cell(Grid_Cell{1, 1});
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->Current_Cell().Column, 2) << "Enter moved to the next cell";
    EXPECT_TRUE(dialog->isVisible()) << "no button was pressed";
    EXPECT_TRUE(boxes.shown.empty());
}

} // namespace
