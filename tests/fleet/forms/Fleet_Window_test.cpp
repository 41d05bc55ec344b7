// The Fleet window from the main window's button: it lists PROJECTS, checks
// every configuration in the background and fills each row, sorts by a
// column, opens a configuration on a double click, compiles all after
// asking, and stops on Stop.
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "fleet/Fleet_Fixture.h"
#include "fleet/forms/Fleet_Actions.h"
#include "fleet/forms/Fleet_Table_Model.h"
#include "fleet/forms/Fleet_Window.h"
#include "platform/Url_Opener.h"
#include "shell/forms/Main_Window.h"
#include "state/Shell_State.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"

namespace {

// This Url_Opener ignores every request, so the main window can be built without opening anything.
struct No_Urls : Url_Opener {
    void Open_Url(const std::string&) override {}
};

struct Fleet_Window_Fixture : ::testing::Test {
    Temp_Folder folder;
    Shell_State state;
    Recording_Message_Box boxes;
    No_Urls urls;
    std::unique_ptr<Main_Window> main_window;

    void SetUp() override
    {
        // The configurations are written in the order 2, 0, 1. Row 0 then being plant0 shows that
        // the window orders the rows itself.
        for (int n : {2, 0, 1}) {
            fleet_test::Converter converter = fleet_test::Distinct_Converter(n);
            fleet_test::Write_Configuration(folder / ("PROJECTS/plant" + std::to_string(n)), converter);
        }
        main_window = std::make_unique<Main_Window>(state, boxes, urls, folder.Path());
        // The Fleet form is attached after the main window exists, because Open reaches it through
        // main_window->Forms() and the Btn_Fleet button.
        Attach_Fleet(main_window->Forms(), state, boxes, main_window.get());
    }

    Fleet_Window* Open()
    {
        main_window->findChild<QAbstractButton*>("Btn_Fleet")->click();
        // Existing returns the window the click created. Its check runs in the background, so Open
        // waits for it before returning.
        Fleet_Window* window = main_window->Forms().Fleet.Existing();
        EXPECT_NE(window, nullptr);
        Wait_For(window);
        return window;
    }

    // Polls Running every 10 ms for at most 20 seconds, then waits once more so that results
    // posted as the run ended reach the model. The closing ASSERT only leaves this helper, so a
    // run that timed out is recorded as a failure while the test goes on.
    static void Wait_For(Fleet_Window* window)
    {
        QElapsedTimer clock;
        clock.start();
        while ((window->Running()) && clock.elapsed() < 20000)
            QTest::qWait(10);
        QTest::qWait(10);   // the results posted last
        ASSERT_FALSE(window->Running());
    }

    static QString Cell(Fleet_Window* window, int row, Fleet_Column column)
    {
        // Reads a cell's display text by model row. After sortByColumn the model's rows follow the
        // sort, as the sort test relies on.
        return window->Model()->index(row, static_cast<int>(column)).data().toString();
    }
};

TEST_F(Fleet_Window_Fixture, Button_Stands_In_The_Free_Area_Beside_Step_5)
{
    auto* button = main_window->findChild<QAbstractButton*>("Btn_Fleet");
    ASSERT_NE(button, nullptr);
    // The Fleet button shares y 288 with Btn_TLS_List_Certificates and stands to its right at x
    // 258.
    EXPECT_EQ(button->pos(), QPoint(258, 288));
    EXPECT_EQ(button->text(), "Fleet");
    EXPECT_EQ(main_window->findChild<QAbstractButton*>("Btn_TLS_List_Certificates")->pos(), QPoint(80, 288));
}

TEST_F(Fleet_Window_Fixture, Lists_And_Checks_Every_Configuration_Without_One_Open)
{
    Fleet_Window* window = Open();
    ASSERT_EQ(window->Model()->rowCount(), 3);
    EXPECT_EQ(Cell(window, 0, Fleet_Column::Configuration), "plant0");
    EXPECT_EQ(Cell(window, 0, Fleet_Column::Device_Address), "10.10.0.1");
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Cell(window, row, Fleet_Column::Check), "passed") << row;
        // Nothing has been compiled or updated yet, so every bin reads "missing" and every last
        // update reads "never".
        EXPECT_EQ(Cell(window, row, Fleet_Column::Map_Findings), "0 errors, 0 warnings, 0 notes") << row;
        EXPECT_EQ(Cell(window, row, Fleet_Column::Bin_Current), "missing") << row;
        EXPECT_EQ(Cell(window, row, Fleet_Column::Last_Update), "never") << row;
    }
    EXPECT_EQ(window->findChild<QLabel*>("L_Status")->text(), "Done: 3 configurations");
    EXPECT_EQ(window->Model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Device address");
}

TEST_F(Fleet_Window_Fixture, Sorts_By_A_Column_And_Opens_A_Configuration_On_Double_Click)
{
    Fleet_Window* window = Open();
    // Descending by address puts plant2 first and plant0 last, so the fixture's addresses rise
    // with the converter number.
    window->Table()->sortByColumn(static_cast<int>(Fleet_Column::Device_Address), Qt::DescendingOrder);
    EXPECT_EQ(Cell(window, 0, Fleet_Column::Configuration), "plant2");
    EXPECT_EQ(Cell(window, 2, Fleet_Column::Configuration), "plant0");

    QTableView* table = window->Table();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QModelIndex first = window->Model()->index(0, 0);
    const QPoint centre = table->visualRect(first).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);   // the view takes a double click on the row it pressed
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
    // The double click loads plant2 into the shared state and into the main window's name label,
    // and it hides the Fleet window.
    EXPECT_EQ(state.Configuration.Name, "plant2");
    EXPECT_EQ(main_window->findChild<QLabel*>("L_Name_Conf_L2")->text(), "plant2");
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Fleet_Window_Fixture, Compile_All_Asks_Then_Makes_Every_Bin_Current)
{
    Fleet_Window* window = Open();
    // The first answer refuses the question, so no run starts and no bin file appears. The second
    // answer below accepts it.
    boxes.answers = {false};
    window->findChild<QAbstractButton*>("Btn_Compile_All")->click();
    EXPECT_FALSE(window->Running());
    EXPECT_FALSE(std::filesystem::exists(folder / "PROJECTS/plant0/bin/bank1.bin"));

    boxes.answers = {true};
    window->findChild<QAbstractButton*>("Btn_Compile_All")->click();
    Wait_For(window);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Cell(window, row, Fleet_Column::Bin_Current), "yes") << row;
        EXPECT_EQ(Cell(window, row, Fleet_Column::Check), "passed") << row;   // a compile keeps the check
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "PROJECTS/plant0/bin/bank1.bin"));
}

TEST_F(Fleet_Window_Fixture, Shows_A_Plant_Of_200_Configurations)
{
    // 197 more configurations make 200 together with the fixture's three.
    for (int n = 3; n < 200; ++n)
        fleet_test::Write_Configuration(folder / ("PROJECTS/plant" + std::to_string(n)),
                                        fleet_test::Distinct_Converter(n));
    Fleet_Window* window = Open();
    ASSERT_EQ(window->Model()->rowCount(), 200);
    for (int row = 0; row < 200; ++row)
        EXPECT_EQ(Cell(window, row, Fleet_Column::Check), "passed") << row;
    EXPECT_EQ(window->findChild<QLabel*>("L_Status")->text(), "Done: 200 configurations");
}

TEST_F(Fleet_Window_Fixture, Stop_Ends_A_Run_And_The_Buttons_Come_Back)
{
    // 57 more configurations make 60, so the check is still running when Stop is clicked.
    for (int n = 3; n < 60; ++n)
        fleet_test::Write_Configuration(folder / ("PROJECTS/plant" + std::to_string(n)),
                                        fleet_test::Distinct_Converter(n));
    Fleet_Window* window = Open();
    window->Check_All();
    // Check_All returns while the work goes on. Running is therefore already true, and Check all
    // stays disabled until the run ends.
    EXPECT_TRUE(window->Running());
    EXPECT_FALSE(window->findChild<QAbstractButton*>("Btn_Check_All")->isEnabled());
    window->findChild<QAbstractButton*>("Btn_Stop")->click();
    Wait_For(window);
    EXPECT_TRUE(window->findChild<QAbstractButton*>("Btn_Check_All")->isEnabled());
    // Once the run has stopped, the buttons swap back: Check all is enabled again and Stop is
    // disabled.
    EXPECT_FALSE(window->findChild<QAbstractButton*>("Btn_Stop")->isEnabled());
}

}   // namespace
