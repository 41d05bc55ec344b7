// The TLS inspection on the known-certificates grid: each certificate
// cell's hint says what the certificate is (subject, issuer, validity,
// fingerprint ...) and what is wrong with it, the row number of a row with
// an error (expired, not yet valid, not readable) is drawn in red, and the
// grid's context menu offers "Details…" with the same text in a box. The
// inspection is made when first asked for and again after any change of
// the grid, so a typed or pasted certificate is judged at once.
#pragma once
#include <QObject>
#include <optional>
#include <string>

#include "tls_check/Tls_Inspection.h"

class Grid_View;
class Message_Box;
struct Shell_State;

class TLS_Known_Cert_Findings : public QObject {
    Q_OBJECT
public:
    // Decorates `grid` (its model and its context menu); lives as its child.
    TLS_Known_Cert_Findings(Shell_State& state, Message_Box& boxes, Grid_View* grid);

    // The server certificate of the parameters, for the rows equal to it.
    void Set_Server_Certificate(std::string text);

    // Description and findings of a row; empty when it holds no certificate.
    std::string Row_Text(int row) const;
    // The row has an error of its own.
    bool Row_Marked(int row) const;
    // The "Details…" entry: the row's text in an information box.
    void Show_Details(int row) const;

private:
    const Tls_Inspection& Inspection() const;

    Shell_State& state_;
    Message_Box& boxes_;
    Grid_View* grid_;
    std::string server_certificate_;
    mutable std::optional<Tls_Inspection> inspection_;
};
