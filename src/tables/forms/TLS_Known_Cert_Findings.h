// The TLS inspection on the known-certificates grid: each certificate
// cell's hint says what the certificate is (subject, issuer, validity,
// fingerprint ...) and what is wrong with it, the row number of a row with
// an error (expired, not yet valid, not readable) is drawn in bold red, that
// of a row with warnings only (weak key, duplicate, text after END, expiring
// soon, equal to the server certificate) in bold orange, a legend below the
// grid says so, and the grid's context menu offers "Details…": the same
// text in a window titled with the row and the certificate's subject. The
// inspection is made when first asked for and again after any change of
// the grid, so a typed or pasted certificate is judged at once.
#pragma once
#include <QColor>
#include <QObject>
#include <optional>
#include <string>

#include "tls_check/Tls_Inspection.h"

class Grid_View;
class Message_Box;
class QLabel;
class QWidget;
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
    // The worst finding of the row's own; none when it has none.
    std::optional<Tls_Severity> Row_Mark(int row) const;
    // The colour of a row number marked with `severity`.
    static QColor Mark_Colour(Tls_Severity severity);
    // The "Details…" entry: the row's text in a window of its own, beside
    // the dialog (returned); an information box and null for a row without
    // a certificate.
    QWidget* Show_Details(int row) const;
    // The legend of the marks, placed by the dialog below the grid;
    // labelled again by Set_Lang.
    QLabel* Legend() const { return legend_; }
    void Set_Lang();

private:
    const Tls_Inspection& Inspection() const;

    Shell_State& state_;
    Message_Box& boxes_;
    Grid_View* grid_;
    QLabel* legend_ = nullptr;
    std::string server_certificate_;
    mutable std::optional<Tls_Inspection> inspection_;
};
