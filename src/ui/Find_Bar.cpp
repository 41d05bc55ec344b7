// The find bar's widgets and keys.
#include "ui/Find_Bar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

QToolButton* Make_Tool_Button(QWidget* parent, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    return button;
}

} // namespace

Find_Bar::Find_Bar(QWidget* parent) : QWidget(parent)
{
    setObjectName("P_Find");
    E_Find = new QLineEdit(this);
    E_Find->setObjectName("E_Find");
    E_Find->setFixedWidth(150);
    // The bar filters the field's own events, so Enter and Escape are handled here before the
    // field or the dialog acts on them.
    E_Find->installEventFilter(this);
    Btn_Find_Previous = Make_Tool_Button(this, "Btn_Find_Previous");
    Btn_Find_Next = Make_Tool_Button(this, "Btn_Find_Next");
    Btn_Find_Close = Make_Tool_Button(this, "Btn_Find_Close");
    Btn_Find_Close->setText(QStringLiteral("\u00D7"));
    L_Find_Status = new QLabel(this);
    L_Find_Status->setObjectName("L_Find_Status");
    // The "Not found" note is drawn in red and starts hidden; see Show_Not_Found.
    L_Find_Status->setStyleSheet("color: rgb(192, 0, 0);");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (QWidget* widget : std::initializer_list<QWidget*>{L_Find_Status, E_Find, Btn_Find_Previous, Btn_Find_Next,
                                                           Btn_Find_Close})
        layout->addWidget(widget);
    connect(Btn_Find_Previous, &QToolButton::clicked, this, [this] { emit Find_Requested(false); });
    connect(Btn_Find_Next, &QToolButton::clicked, this, [this] { emit Find_Requested(true); });
    // Close only hides the bar. The field keeps its text for the next Open.
    connect(Btn_Find_Close, &QToolButton::clicked, this, &QWidget::hide);
    // Any edit of the search text hides a "Not found" note from the previous search.
    connect(E_Find, &QLineEdit::textChanged, this, [this] { Show_Not_Found(false); });
    Show_Not_Found(false);
    // The bar starts hidden until Open is called.
    hide();
}

void Find_Bar::Set_Texts(const Find_Bar_Texts& texts)
{
    E_Find->setPlaceholderText(texts.Placeholder);
    Btn_Find_Previous->setText(texts.Previous);
    Btn_Find_Next->setText(texts.Next);
    Btn_Find_Close->setToolTip(texts.Close_Hint);
    L_Find_Status->setText(texts.Not_Found);
    // Resizes the bar to fit, since the texts set here change the widths of its buttons and note.
    adjustSize();
}

void Find_Bar::Open()
{
    show();
    // raise keeps the bar above sibling widgets that overlap it.
    raise();
    E_Find->setFocus();
    // Selecting the old text lets typing replace it, while Enter repeats the previous search.
    E_Find->selectAll();
}

QString Find_Bar::Text() const
{
    return E_Find->text();
}

void Find_Bar::Show_Not_Found(bool not_found)
{
    // The note keeps its room, so the bar does not move when it shows.
    QSizePolicy policy = L_Find_Status->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    L_Find_Status->setSizePolicy(policy);
    L_Find_Status->setVisible(not_found);
}

bool Find_Bar::eventFilter(QObject* watched, QEvent* event)
{
    // Events of other objects, and events other than these two key types, go to the base filter.
    if (watched != E_Find || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Only Enter, Return and Escape are taken here. Other keys return false and reach the field as
    // usual.
    if (!enter && key->key() != Qt::Key_Escape)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();   // the dialog's Escape and default button do not see these keys
        return true;
    }
    // Enter searches forward, Shift+Enter backward. Escape hides the bar. Both are consumed, so
    // the field and the dialog never see them.
    if (enter)
        emit Find_Requested(!(key->modifiers() & Qt::ShiftModifier));
    else
        hide();
    return true;
}
