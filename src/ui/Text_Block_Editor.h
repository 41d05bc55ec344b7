// A larger editor for a multi-line text block of a form (a key or a
// certificate): the text in a big plain-text field with OK and Cancel. OK
// gives the edited text back; Cancel, Escape or the close box give nothing.
#pragma once
#include <QString>
#include <optional>

class QWidget;

struct Text_Block_Texts {
    QString caption;   // the window's caption: the block's own label
    QString ok;
    QString cancel;
};

std::optional<QString> Edit_Text_Block(QWidget* parent, const QString& text, const Text_Block_Texts& texts);
