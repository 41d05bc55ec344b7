// The Modbus dialog's test entries and buttons, and what they start.
#include "probe/forms/Probe_Actions.h"

#include <QPushButton>

#include "localisation/Lang_Text.h"
#include "platform/Message_Box.h"
#include "probe/Probe_Texts.h"
#include "probe/forms/Rule_Test_Window.h"
#include "state/Shell_State.h"
#include "tables/forms/Modbus_Rules_Dialog.h"
#include "ui/Grid_View.h"
#include "ui/Qt_Text.h"

namespace {

// Group number given with both context-menu entries of each grid.
constexpr int Context_Group = 40;

class Probe_Actions : public QObject {
public:
    // Parented to the dialog, so this object and the window it creates live exactly as long as the
    // dialog.
    Probe_Actions(Modbus_Rules_Dialog& dialog, Shell_State& state, Message_Box& boxes)
        : QObject(&dialog), dialog_(dialog), state_(state), boxes_(boxes),
          window_(new Rule_Test_Window(state, &dialog))
    {
        // Ending the dialog in any way closes the test window, and that stops a sweep still
        // running.
        connect(&dialog, &QDialog::finished, window_, &QWidget::close);
        // The dialog creates and places these band buttons and labels them from the given text
        // IDs, so this class only connects their clicks.
        QPushButton* test_rule = dialog.Add_Band_Button("Btn_Test_Rule", Probe_Text::Test_Rule,
                                                        Probe_Text::Test_Rule_Hint);
        QPushButton* test_all = dialog.Add_Band_Button("Btn_Test_All", Probe_Text::Test_All, Probe_Text::Test_All_Hint);
        // Row 0 tells Test_Rule to use the grid's current row.
        connect(test_rule, &QPushButton::clicked, this, [this] { Test_Rule(dialog_.Page_In_Front(), 0); });
        connect(test_all, &QPushButton::clicked, this, [this] { Test_All(dialog_.Page_In_Front()); });
        // Both pages get the same two entries, each bound to its own page.
        for (Modbus_Page page : {Modbus_Page::Read, Modbus_Page::Write})
            Add_Entries(page);
    }

    Rule_Test_Window* Window() const { return window_; }

private:
    void Add_Entries(Modbus_Page page)
    {
        Grid_View* grid = dialog_.Page_Grid(page);
        const Text_Table& texts = state_.Lang_Text;
        // The label is supplied as a function reading the text table instead of a fixed string.
        grid->Add_Context_Entry({"Probe_Test_Rule", Context_Group, [&texts] { return Q(texts[Probe_Text::Test_Rule]); },
                                 [this, page](Grid_Cell cell) { Test_Rule(page, cell.Row); }, {}});
        grid->Add_Context_Entry({"Probe_Test_All", Context_Group, [&texts] { return Q(texts[Probe_Text::Test_All]); },
                                 [this, page](Grid_Cell) { Test_All(page); }, {}});
    }

    // `row` 0: the grid's current row.
    void Test_Rule(Modbus_Page page, int row)
    {
        Grid_View* view = dialog_.Page_Grid(page);
        // Committing the open editor first means an unsaved cell edit is part of the rule that is
        // asked.
        view->Commit_Editor();
        if (row == 0)
            row = view->Current_Row();
        const Grid_Data& grid = view->Grid();
        // Non-data rows and rows whose IP address is blank are refused with a warning.
        if (!grid.Is_Data_Row(row) || Is_Blank(grid.Cell(Col_IP_Address, row))) {
            boxes_.Warning(state_.Lang_Text[Probe_Text::Select_Row]);
            return;
        }
        Start({Probe_Rule_From_Row(page, grid, row, state_.Lang_Text)});
    }

    void Test_All(Modbus_Page page)
    {
        Grid_View* view = dialog_.Page_Grid(page);
        view->Commit_Editor();
        // Only the enabled rules of the page are asked.
        Start(Enabled_Probe_Rules(page, view->Grid(), state_.Lang_Text));
    }

    // The read rules as the grid holds them: a variable's value is checked
    // against all of them for overlaps, whichever rules are asked.
    void Start(std::vector<Probe_Rule> rules)
    {
        const Configuration_Files& files = state_.Configuration.Files;
        // The overlap check always gets the Read page's enabled rules, even when Write rules are
        // being asked.
        window_->Start(std::move(rules), Read_Probe_Context(files.ParGen, files.IEC61850_Variables),
                       Enabled_Probe_Rules(Modbus_Page::Read, dialog_.Page_Grid(Modbus_Page::Read)->Grid(),
                                           state_.Lang_Text));
    }

    Modbus_Rules_Dialog& dialog_;
    Shell_State& state_;
    Message_Box& boxes_;
    Rule_Test_Window* window_;
};

}   // namespace

Rule_Test_Window* Attach_Modbus_Probe(Modbus_Rules_Dialog& dialog, Shell_State& state, Message_Box& boxes)
{
    // The dialog owns the new object through its QObject parent, so only the window pointer is
    // returned.
    return (new Probe_Actions(dialog, state, boxes))->Window();
}
