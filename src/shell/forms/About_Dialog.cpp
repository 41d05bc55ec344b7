// About box. The maker's logo is drawn here rather than loaded, so the box
// needs no picture file beside the program.
#include "shell/forms/About_Dialog.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

#include "platform/Url_Opener.h"
#include "localisation/Text_Fill.h"
#include "shell/Maker_Site.h"
#include "shell/Shell_Texts.h"
#include "shell/forms/Link_Look.h"
#include "state/Shell_State.h"
#include "shell/Version_Check.h"
#include "ui/Click_Label.h"
#include "ui/Form_Style.h"
#include "ui/Qt_Text.h"

namespace {

constexpr int Client_Width = 425;
// The link is placed from this height, so it moves down with the taller box.
constexpr int Client_Height = 166;   // 148 and the data folder's line
// Shared by the logo pixmap, its label and the OK button's width, so the button lines up under the
// logo.
constexpr int Logo_Size = 81;
// Shown as it stands in L_Document, without translation.
constexpr const char* Document_Code = "UM48210";

// A rounded square in slate blue with a white "Z" over two signal arcs.
QPixmap Maker_Logo()
{
    QPixmap logo(Logo_Size, Logo_Size);
    // The pixmap starts transparent, so the corners outside the rounded square show the dialog
    // background.
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(38, 70, 112));
    painter.drawRoundedRect(QRectF(1, 1, Logo_Size - 2, Logo_Size - 2), 14, 14);
    painter.setPen(QPen(QColor(120, 170, 215), 3, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree. Both rectangles centre on (61, 21), giving two
    // concentric arcs in the top right corner, 90° and 80° long.
    painter.drawArc(QRectF(48, 8, 26, 26), 0 * 16, 90 * 16);
    painter.drawArc(QRectF(41, 1, 40, 40), 5 * 16, 80 * 16);
    // The path draws the top bar from (20,22) to (58,22), the diagonal to (22,60) and the bottom
    // bar to (61,60). The 9 px pen with a miter join keeps the corners sharp.
    QPainterPath zed;
    zed.moveTo(20, 22);
    zed.lineTo(58, 22);
    zed.lineTo(22, 60);
    zed.lineTo(61, 60);
    painter.setPen(QPen(Qt::white, 9, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPath(zed);
    return logo;
}

QLabel* Text_Label(QWidget* parent, const char* name, int left, int top, const char* text)
{
    QLabel* label = Make_Label(parent, name, left, top);
    label->setText(QString::fromUtf8(text));
    // Make_Label is given only a position, so the width comes from the text.
    label->adjustSize();
    return label;
}

} // namespace

About_Dialog::About_Dialog(Shell_State& state, Url_Opener& urls, QWidget* parent)
    : QDialog(parent), state_(state), urls_(urls)
{
    // The widgets are built once, here; Load_For_Showing fills their changing texts on each show.
    Create_Widgets();
}

void About_Dialog::Create_Widgets()
{
    setObjectName("FAbout");
    Apply_Form_Style(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("About..."));
    L_Maker_Logo = Place(new Click_Label(this), "Image2", 14, 14, Logo_Size, Logo_Size);
    L_Maker_Logo->setPixmap(Maker_Logo());
    L_Maker_Logo->setScaledContents(true);
    L_Maker_Logo->setCursor(Qt::PointingHandCursor);

    L_Product = Text_Label(this, "Label1", 110, 14, "Software Verdalis ");
    QFont bold = L_Product->font();
    bold.setBold(true);
    L_Product->setFont(bold);
    // The label was sized before the bold font was set, so it is sized again for the wider glyphs.
    L_Product->adjustSize();
    L_Description = Text_Label(this, "Label2", 110, 32, "");
    L_Code_Caption = Text_Label(this, "Label6", 110, 58, "Software Code : ");
    L_Code = Text_Label(this, "Label9", 220, 58, "");
    L_Version_Caption = Text_Label(this, "Label3", 110, 76, "Version :");
    L_Version = Text_Label(this, "Label10", 220, 76, "");
    L_Document_Caption = Text_Label(this, "Label8", 110, 94, "Document Code :");
    L_Document = Text_Label(this, "Label12", 220, 94, "");
    // The folder of the configurations and settings, which differs between a
    // program folder of its own and an installed program; selectable, so
    // that it can be copied.
    L_Data_Folder = Make_Label(this, "LabelDataFolder", 110, 118);
    // The width is fixed at 425 - 110 - 14 = 301 px, so a long path is elided to fit rather than
    // widening the label past the border.
    L_Data_Folder->setFixedWidth(Client_Width - 110 - 14);
    // The text can be selected and copied with the mouse, but the label takes no keyboard focus.
    L_Data_Folder->setTextInteractionFlags(Qt::TextSelectableByMouse);

    L_Maker_Link = new Click_Label(QStringLiteral("Zentrop"), this);
    L_Maker_Link->setObjectName("Label4");
    Show_As_Link(L_Maker_Link);
    L_Maker_Link->setCursor(Qt::PointingHandCursor);
    L_Maker_Link->adjustSize();
    // Anchored to the bottom right corner. A link h px tall gets y = 166 - 10 - h, below the data
    // folder line at y 118.
    L_Maker_Link->move(Client_Width - 14 - L_Maker_Link->width(), Client_Height - 10 - L_Maker_Link->height());
    // The button stays at y 110, beside the data folder line, which starts at x 110.
    Btn_OK = Place(new QPushButton(QStringLiteral("OK"), this), "LbButton1", 14, 110, Logo_Size, 26);
    Btn_OK->setAutoDefault(false);

    // The logo and the link both open the maker's home page.
    connect(L_Maker_Logo, &Click_Label::clicked, this, &About_Dialog::Maker_Link_Clicked);
    connect(L_Maker_Link, &Click_Label::clicked, this, &About_Dialog::Maker_Link_Clicked);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(Client_Width, Client_Height);
}

void About_Dialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The base class runs first, then the texts, including the data folder, are refreshed on every
    // showing.
    Load_For_Showing();
}

void About_Dialog::Load_For_Showing()
{
    // The device description is the main window's fixed SW_Desc.
    for (auto [label, text] : {std::pair{L_Description, state_.SW_Desc}, {L_Code, std::string(Software_Code)},
                               {L_Version, std::string(Own_Version)}, {L_Document, std::string(Document_Code)}}) {
        label->setText(Q(text));
        label->adjustSize();
    }
    // Fill_Text puts the data folder in place of the "%1" in entry 2650. Unlike the other texts in
    // the box, this line comes from the language table.
    const QString folder_line = Q(Fill_Text(state_.Lang_Text[Shell_Text::About_Data_Folder], {state_.Data_Dir.string()}));
    // ElideMiddle keeps the start and the end of the path and replaces the middle with an ellipsis
    // to fit the label's 301 px. The full line stays available in the tooltip set next.
    L_Data_Folder->setText(L_Data_Folder->fontMetrics().elidedText(folder_line, Qt::ElideMiddle, L_Data_Folder->width()));
    L_Data_Folder->setToolTip(folder_line);
    // The labels were resized above, so the fixed size is applied again to keep the box at 425 by
    // 166.
    setFixedSize(Client_Width, Client_Height);
}

void About_Dialog::Maker_Link_Clicked()
{
    // Home_Page_Url supplies the address, and the Url_Opener passed in at construction opens it.
    urls_.Open_Url(Home_Page_Url());
}
