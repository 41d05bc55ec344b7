// The message boxes of the tool: an error box with one OK button, a warning
// box, and a question with Yes and No. Forms and core operations report
// through this interface; the Qt forms use a QMessageBox behind it and the
// tests a recorder that keeps every text and answers from a script.
#pragma once
#include <string>

class Message_Box {
public:
    virtual ~Message_Box() = default;
    virtual void Error(const std::string& text) = 0;
    virtual void Warning(const std::string& text) = 0;
    virtual void Information(const std::string& text) = 0;
    // True when the user answered Yes.
    virtual bool Question(const std::string& text) = 0;
};
