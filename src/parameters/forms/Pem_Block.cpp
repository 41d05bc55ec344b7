// The TLS text block: back to its first line after a paste or a drop.
#include "parameters/forms/Pem_Block.h"

#include <QScrollBar>
#include <QTextCursor>

void Pem_Block::insertFromMimeData(const QMimeData* source)
{
    QPlainTextEdit::insertFromMimeData(source);
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
}
