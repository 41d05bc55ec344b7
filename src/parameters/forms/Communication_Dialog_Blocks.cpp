// The three TLS text blocks of the Set Communication dialog (key, server
// certificate, root certificate): each is one and a half lines high in its
// row, so the mouse wheel over it scrolls the section column as everywhere
// else in the column, and a double click opens the text in a larger editor
// whose OK writes it back into the block.
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "parameters/forms/Communication_Dialog.h"
#include "parameters/Parameters_Texts.h"
#include "state/Shell_State.h"
#include "ui/Qt_Text.h"
#include "ui/Text_Block_Editor.h"

namespace {


} // namespace

bool Communication_Dialog::Block_Event(QPlainTextEdit* block, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        QCoreApplication::sendEvent(CPG->verticalScrollBar(), event);
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Edit_Block(block);
        return true;
    }
    return false;
}

void Communication_Dialog::Edit_Block(QPlainTextEdit* block)
{
    const Text_Table& texts = state_.Lang_Text;
    auto* label = findChild<QLabel*>(block->property("Label").toString());
    Text_Block_Texts editor{label ? label->text() : QString(), Q(texts[Parameters_Text::Ok]), Q(texts[Parameters_Text::Cancel])};
    if (std::optional<QString> edited = Edit_Text_Block(this, block->toPlainText(), editor);
        edited && *edited != block->toPlainText())
        block->setPlainText(*edited);
}
