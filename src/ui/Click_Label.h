// A label that reports clicks, for the link-like labels of the forms.
#pragma once
#include <QLabel>

class Click_Label : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
