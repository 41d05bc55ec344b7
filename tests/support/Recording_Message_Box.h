// A message-box layer for tests: keeps every text shown, with its kind, and
// answers questions from a script (Yes when the script runs out, unless set).
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/Message_Box.h"

class Recording_Message_Box : public Message_Box {
public:
    struct Shown {
        std::string kind;   // "error", "warning", "information", "question"
        std::string text;
    };

    void Error(const std::string& text) override { shown.push_back({"error", text}); }
    void Warning(const std::string& text) override { shown.push_back({"warning", text}); }
    void Information(const std::string& text) override { shown.push_back({"information", text}); }
    bool Question(const std::string& text) override
    {
        shown.push_back({"question", text});
        if (answers.empty())
            return default_answer;
        bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& s : shown)
            texts.push_back(s.text);
        return texts;
    }
    std::string Last() const { return shown.empty() ? std::string() : shown.back().text; }

    std::vector<Shown> shown;
    std::deque<bool> answers;
    bool default_answer = true;
};
