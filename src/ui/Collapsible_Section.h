// A collapsible section for a column of sections: a header band with the
// caption (15-pixel bold grey letters on a light red-grey gradient) and a
// chevron at its right that turns red under the mouse, over a body whose
// children are placed at fixed coordinates. Clicking the header collapses or
// expands the body. The section keeps one state (expanded, body height) and
// one Update_Controls that derives its height and the body's visibility.
#pragma once
#include <QString>
#include <QWidget>

class Section_Header;

class Collapsible_Section : public QWidget {
    Q_OBJECT
public:
    static constexpr int Header_Height = 24;

    explicit Collapsible_Section(QWidget* parent = nullptr);

    // Parent of the section's controls; (0, 0) is just below the header.
    QWidget* Body() const { return body_; }

    void Set_Caption(const QString& caption);
    QString Caption() const;

    void Set_Body_Height(int height);
    int Body_Height() const { return body_height_; }
    // Header plus body: the section's height while expanded.
    int Expanded_Height() const { return Header_Height + body_height_; }

    void Set_Expanded(bool expanded);
    bool Is_Expanded() const { return expanded_; }
    void Toggle() { Set_Expanded(!expanded_); }

signals:
    void Expanded_Changed(bool expanded);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Update_Controls();
    void Place_Children();

    Section_Header* header_ = nullptr;
    QWidget* body_ = nullptr;
    int body_height_ = 0;
    bool expanded_ = true;
};
