// The message-box layer on Qt's standard message boxes.
#pragma once
#include "platform/Message_Box.h"

class QWidget;

class Qt_Message_Box : public Message_Box {
public:
    void Error(const std::string& text) override;
    void Warning(const std::string& text) override;
    void Information(const std::string& text) override;
    bool Question(const std::string& text) override;
};
