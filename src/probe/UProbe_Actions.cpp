// The Modbus dialog's test entries and buttons, and what they start.
#include "probe/UProbe_Actions.h"

#include <QEvent>
#include <QPushButton>

#include "localisation/Lang_Text.h"
#include "platform/Message_Box.h"
#include "probe/Probe_Texts.h"
#include "probe/UModbus_Probe.h"
#include "state/Shell_State.h"
#include "tables/UModbus_TCP_Master_Set_Access.h"
#include "ui/Grid_View.h"
#include "ui/Qt_Text.h"

namespace {

constexpr int Button_Width = 110;
constexpr int Button_Height = 28;
constexpr int Button_Top = 6;
constexpr int Button_Gap = 8;
constexpr int Right_Margin = 16;
constexpr int Row_Buttons_End = 716;   // the last row button ends here
constexpr int Context_Group = 40;

class Probe_Actions : public QObject {
public:
    Probe_Actions(TFModbus_TCP_Master_Set_Access& dialog, Shell_State& state, Message_Box& boxes)
        : QObject(&dialog), dialog_(dialog), state_(state), boxes_(boxes),
          window_(new TFModbus_Probe(state, &dialog))
    {
        connect(&dialog, &QDialog::finished, window_, &QWidget::close);
        // band_ has to be found before Make_Button runs, because both new buttons are created as
        // children of this band widget.
        band_ = dialog.findChild<QWidget*>("P_Button");
        // Row 0 tells Test_Rule to take the grid's current row, since no cell was clicked.
        test_rule_ = Make_Button("Btn_Test_Rule", [this] { Test_Rule(dialog_.Page_In_Front(), 0); });
        test_all_ = Make_Button("Btn_Test_All", [this] { Test_All(dialog_.Page_In_Front()); });
        // Watching the band catches its resizes so the buttons follow its right edge; watching the
        // dialog catches each showing so the labels are refreshed.
        band_->installEventFilter(this);
        dialog.installEventFilter(this);
        for (Modbus_Page page : {Modbus_Page::Read, Modbus_Page::Write})
            Add_Entries(page);
        // Called last because it needs both buttons and also gives them their first position.
        Set_Lang();
    }

    TFModbus_Probe* Window() const { return window_; }

protected:
    // Placed again when the band is resized; labelled at every showing (the
    // language changes only while the dialog is closed).
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == band_ && event->type() == QEvent::Resize)
            Place_Buttons();
        if (watched == &dialog_ && event->type() == QEvent::Show)
            Set_Lang();
        // Returning false lets every event go on to the band's and dialog's own handling; the
        // filter only observes.
        return false;
    }

private:
    template <typename Run>
    QPushButton* Make_Button(const char* name, Run run)
    {
        auto* button = new QPushButton(band_);
        button->setObjectName(name);
        // With auto-default off, a focused button does not become the dialog's default, so Enter
        // pressed in the dialog does not start a test.
        button->setAutoDefault(false);
        button->resize(Button_Width, Button_Height);
        // The click runs the given lambda with this object as context, so the connection ends when
        // Probe_Actions is destroyed.
        connect(button, &QPushButton::clicked, this, run);
        return button;
    }

    void Place_Buttons()
    {
        // The button pair keeps to the band's right edge but never moves left of the row buttons:
        // a 1200 px band gives 1200-16-110 = 1074 against the floor 716+16+110 = 842, so Test all
        // sits at 1074 and Test rule at 956; a 900 px band gives 774, so 842 is used and Test rule
        // sits at 724, one gap after the row buttons.
        int all_left = std::max(band_->width() - Right_Margin - Button_Width,
                                Row_Buttons_End + 2 * Button_Gap + Button_Width);
        test_all_->move(all_left, Button_Top);
        test_rule_->move(all_left - Button_Gap - Button_Width, Button_Top);
    }

    void Set_Lang()
    {
        const Text_Table& texts = state_.Lang_Text;
        // Texts are looked up in the current table on each call, not cached, so a language change
        // shows at the next showing.
        test_rule_->setText(Q(texts[Probe_Text::Test_Rule]));
        test_rule_->setToolTip(Q(texts[Probe_Text::Test_Rule_Hint]));
        test_all_->setText(Q(texts[Probe_Text::Test_All]));
        test_all_->setToolTip(Q(texts[Probe_Text::Test_All_Hint]));
        Place_Buttons();
    }

    void Add_Entries(Modbus_Page page)
    {
        Grid_View* grid = dialog_.Page_Grid(page);
        const Text_Table& texts = state_.Lang_Text;
        // The label is passed as a function over the text table rather than as a fixed string; the
        // action lambda captures the page, so each grid's entries always act on their own page.
        grid->Add_Context_Entry({"Probe_Test_Rule", Context_Group, [&texts] { return Q(texts[Probe_Text::Test_Rule]); },
                                 [this, page](Grid_Cell cell) { Test_Rule(page, cell.Row); }, {}});
        grid->Add_Context_Entry({"Probe_Test_All", Context_Group, [&texts] { return Q(texts[Probe_Text::Test_All]); },
                                 [this, page](Grid_Cell) { Test_All(page); }, {}});
    }

    // `row` 0: the grid's current row.
    void Test_Rule(Modbus_Page page, int row)
    {
        Grid_View* view = dialog_.Page_Grid(page);
        // Committing first puts a cell still being edited into the grid data, so the rule sent is
        // the one on screen.
        view->Commit_Editor();
        if (row == 0)
            row = view->Current_Row();
        const Grid_Data& grid = view->Grid();
        // A header or other non-data row, or a row with no IP address, gives a warning and starts
        // nothing.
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
        // Only the page's enabled rules are asked; an empty list is still passed on to the window.
        Start(Enabled_Probe_Rules(page, view->Grid(), state_.Lang_Text));
    }

    // The read rules as the grid holds them: a variable's value is checked
    // against all of them for overlaps, whichever rules are asked.
    void Start(std::vector<Probe_Rule> rules)
    {
        const Configuration_Files& files = state_.Configuration.Files;
        // The third argument is always the Read page's enabled rules, whichever page the asked
        // rules came from.
        window_->Start(std::move(rules), Read_Probe_Context(files.ParGen, files.IEC61850_Variables),
                       Enabled_Probe_Rules(Modbus_Page::Read, dialog_.Page_Grid(Modbus_Page::Read)->Grid(),
                                           state_.Lang_Text));
    }

    TFModbus_TCP_Master_Set_Access& dialog_;
    Shell_State& state_;
    Message_Box& boxes_;
    TFModbus_Probe* window_;
    QWidget* band_ = nullptr;
    QPushButton* test_rule_ = nullptr;
    QPushButton* test_all_ = nullptr;
};

}   // namespace

TFModbus_Probe* Attach_Modbus_Probe(TFModbus_TCP_Master_Set_Access& dialog, Shell_State& state, Message_Box& boxes)
{
    // The new object's parent is the dialog, which deletes it, so the pointer is not kept; only
    // the window is handed back.
    return (new Probe_Actions(dialog, state, boxes))->Window();
}
