#pragma once

#include "addins/kit/report/message_boxes.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

// Message boxes a test answers: every box is recorded; questions take the next answer
// queued (No when none is left).
class TFakeMessageBoxes : public kit::IMessageBoxes {
public:
    bool Show(kit::TMessageKind kind, const std::string& text) override
    {
        Shown.emplace_back(kind, text);
        if (kind != kit::TMessageKind::Question)
            return true;
        if (Answers.empty())
            return false;
        const bool answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    std::vector<std::pair<kit::TMessageKind, std::string>> Shown;
    std::deque<bool> Answers;
};
