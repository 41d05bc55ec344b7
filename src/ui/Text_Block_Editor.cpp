// The larger editor of a text block, shown modally over its form.
#include "ui/Text_Block_Editor.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Form_Style.h"

namespace {

// The dialog's starting size in pixels; the vertical layout gives the text field whatever room the
// button row leaves.
constexpr int Editor_Width = 560;
constexpr int Editor_Height = 420;

// Neither button is auto-default, so neither becomes the dialog's default when it takes the focus.
// The minimum width of 90 keeps a short caption from narrowing its button.
QPushButton* Editor_Button(QDialog* dialog, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, dialog);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setMinimumWidth(90);
    return button;
}

} // namespace

std::optional<QString> Edit_Text_Block(QWidget* parent, const QString& text, const Text_Block_Texts& texts)
{
    // The dialog lives on the stack and exec() runs it modally. The field and layouts are its
    // children, so the text must be read before the function returns.
    QDialog dialog(parent);
    dialog.setObjectName("FText_Block_Editor");
    Apply_Form_Style(&dialog);
    dialog.setWindowTitle(texts.caption);
    // Only the title, system menu and close box are asked for, so no minimise or maximise button
    // is requested.
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* field = new QPlainTextEdit(&dialog);
    field->setObjectName("E_Text");
    // Keys and certificates are lines of fixed length: shown as they are, not wrapped.
    field->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves the focus on to the buttons rather than typing a tab character into the block.
    field->setTabChangesFocus(true);
    field->setPlainText(text);
    QPushButton* ok = Editor_Button(&dialog, "Btn_OK", texts.ok);
    QPushButton* cancel = Editor_Button(&dialog, "Btn_Cancel", texts.cancel);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(field);
    layout->addLayout(buttons);
    dialog.resize(Editor_Width, Editor_Height);
    field->setFocus();
    // Cancel, Escape and the close box all end with a result other than Accepted and give nullopt.
    // Only OK's accept() reaches the read below.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return field->toPlainText();
}
