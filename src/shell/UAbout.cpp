// About box. The maker's logo is drawn here rather than loaded, so the box
// needs no picture file beside the program.
#include "shell/UAbout.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

#include "platform/Url_Opener.h"
#include "shell/Maker_Site.h"
#include "shell/ULink_Look.h"
#include "state/Shell_State.h"
#include "shell/Version_Check.h"
#include "ui/Click_Label.h"
#include "ui/Form_Style.h"
#include "ui/Qt_Text.h"

namespace {

// FormCreate fixes the dialog to this client size, and FormShow applies it again after the labels
// have resized themselves.
constexpr int Client_Width = 425;
// The rows end at y 94 and the OK button ends at 110 + 26 = 136. Label4 is placed from this
// height, 10 px above the bottom edge.
constexpr int Client_Height = 148;
// Used for the logo pixmap, for its label and for the OK button's width, so the button lines up
// under the logo.
constexpr int Logo_Size = 81;
// Shown in Label12 as it stands; it is not taken from the language table.
constexpr const char* Document_Code = "UM48210";

// A rounded square in slate blue with a white "Z" over two signal arcs.
QPixmap Maker_Logo()
{
    QPixmap logo(Logo_Size, Logo_Size);
    // The pixmap starts transparent, so the corners outside the rounded square show the dialog's
    // own background.
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(38, 70, 112));
    // Inset by 1 px on each side so the antialiased edge is not clipped; the corners have a 14 px
    // radius.
    painter.drawRoundedRect(QRectF(1, 1, Logo_Size - 2, Logo_Size - 2), 14, 14);
    painter.setPen(QPen(QColor(120, 170, 215), 3, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Qt measures arc angles in sixteenths of a degree, so 0*16 to 90*16 is a quarter circle from
    // 3 o'clock to 12. Both rectangles are centred on (61, 21), so the two arcs are concentric in
    // the top right corner.
    painter.drawArc(QRectF(48, 8, 26, 26), 0 * 16, 90 * 16);
    painter.drawArc(QRectF(41, 1, 40, 40), 5 * 16, 80 * 16);
    // The path runs along the top bar from (20,22) to (58,22), down the diagonal to (22,60), then
    // along the bottom bar to (61,60). The 9 px pen with a miter join keeps the corners sharp.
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
    // Make_Label is given only a position, so adjustSize sets the width from the text.
    label->adjustSize();
    return label;
}

} // namespace

TFAbout::TFAbout(Shell_State& state, Url_Opener& urls, QWidget* parent)
    : QDialog(parent), state_(state), urls_(urls)
{
    // All widgets are built once, here; their changing texts are filled on each show by FormShow.
    FormCreate();
}

void TFAbout::FormCreate()
{
    setObjectName("FAbout");
    Apply_Form_Style(this);
    // Only a title, a system menu and a close button are requested, so the fixed-size box gets no
    // minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("About..."));
    Image2 = Place(new Click_Label(this), "Image2", 14, 14, Logo_Size, Logo_Size);
    Image2->setPixmap(Maker_Logo());
    // Scales the pixmap to fill the 81 by 81 label.
    Image2->setScaledContents(true);
    Image2->setCursor(Qt::PointingHandCursor);

    Label1 = Text_Label(this, "Label1", 110, 14, "Software Verdalis ");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    // The label was sized before the font turned bold, so it is sized again to fit the wider
    // glyphs.
    Label1->adjustSize();
    // The value labels start empty; FormShow puts in their texts.
    Label2 = Text_Label(this, "Label2", 110, 32, "");
    Label6 = Text_Label(this, "Label6", 110, 58, "Software Code : ");
    Label9 = Text_Label(this, "Label9", 220, 58, "");
    Label3 = Text_Label(this, "Label3", 110, 76, "Version :");
    Label10 = Text_Label(this, "Label10", 220, 76, "");
    Label8 = Text_Label(this, "Label8", 110, 94, "Document Code :");
    Label12 = Text_Label(this, "Label12", 220, 94, "");

    Label4 = new Click_Label(QStringLiteral("Zentrop"), this);
    Label4->setObjectName("Label4");
    Show_As_Link(Label4);
    Label4->setCursor(Qt::PointingHandCursor);
    Label4->adjustSize();
    // Anchored to its own size. A link w px wide gets x = 425 - 14 - w, so its right edge stays 14
    // px from the border.
    Label4->move(Client_Width - 14 - Label4->width(), Client_Height - 10 - Label4->height());
    // Placed at y 110, below the logo, which ends at 14 + 81 = 95.
    LbButton1 = Place(new QPushButton(QStringLiteral("OK"), this), "LbButton1", 14, 110, Logo_Size, 26);
    LbButton1->setAutoDefault(false);

    // The logo and the link both lead to the same home page.
    connect(Image2, &Click_Label::clicked, this, &TFAbout::Label4Click);
    connect(Label4, &Click_Label::clicked, this, &TFAbout::Label4Click);
    connect(LbButton1, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(Client_Width, Client_Height);
}

void TFAbout::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The base class runs first, then the texts are refreshed on every showing, including when the
    // same dialog is opened again.
    FormShow();
}

void TFAbout::FormShow()
{
    // The device description is the main window's fixed SW_Desc.
    for (auto [label, text] : {std::pair{Label2, state_.SW_Desc}, {Label9, std::string(Software_Code)},
                               {Label10, std::string(Own_Version)}, {Label12, std::string(Document_Code)}}) {
        label->setText(Q(text));
        label->adjustSize();
    }
    // The value labels grew through adjustSize, so the fixed size is applied again to keep the box
    // at 425 by 148.
    setFixedSize(Client_Width, Client_Height);
}

void TFAbout::Label4Click()
{
    urls_.Open_Url(Home_Page_Url());
}
