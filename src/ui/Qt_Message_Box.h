// The message-box layer on Qt's standard message boxes. Every box carries the
// caption it is given (the software code) and shows its text as plain text,
// so a name or a path with markup characters reads exactly as it stands.
#pragma once
#include <string>

#include "platform/Message_Box.h"

class QWidget;

class Qt_Message_Box : public Message_Box {
public:
    // `caption` is read each time a box is shown (it is filled at start-up).
    explicit Qt_Message_Box(const std::string& caption) : caption_(caption) {}

    void Error(const std::string& text) override;
    void Warning(const std::string& text) override;
    void Information(const std::string& text) override;
    bool Question(const std::string& text) override;

private:
    const std::string& caption_;
};
