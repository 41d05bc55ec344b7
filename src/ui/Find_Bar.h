// The find bar of the table dialogs: a field for the text, Previous and
// Next, a close button and a "Not found" note. Enter finds the next cell,
// Shift+Enter the previous one, Escape closes the bar (and only the bar).
// The bar finds nothing itself: it asks through Find_Requested.
#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

struct Find_Bar_Texts {
    QString Placeholder, Previous, Next, Not_Found, Close_Hint;
};

class Find_Bar : public QWidget {
    Q_OBJECT
public:
    explicit Find_Bar(QWidget* parent);

    void Set_Texts(const Find_Bar_Texts& texts);
    // Shows the bar with the field focused and its text selected.
    void Open();
    QString Text() const;
    void Show_Not_Found(bool not_found);

signals:
    void Find_Requested(bool forward);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* E_Find;
    QToolButton* Btn_Find_Previous;
    QToolButton* Btn_Find_Next;
    QToolButton* Btn_Find_Close;
    QLabel* L_Find_Status;
};
