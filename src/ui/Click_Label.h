// A label that reports clicks, for the link-like labels of the forms.
#pragma once
#include <QLabel>

class Click_Label : public QLabel {
    Q_OBJECT
public:
    // Shows its text as it stands (names, language names), never as markup.
    explicit Click_Label(QWidget* parent = nullptr);
    explicit Click_Label(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
