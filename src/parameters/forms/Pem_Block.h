// A TLS text block of Set Communication (key, server certificate, root
// certificate): one line high, so after a paste or a drop it shows the
// text's first line ("-----BEGIN ..."), which says what the block holds,
// rather than the blank line after the END line where the cursor ended.
#pragma once
#include <QPlainTextEdit>

class Pem_Block : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData* source) override;
};
