// Records every message box a test causes and answers it, so flows with boxes run unattended.
#pragma once

#include "platform/MessageBox.h"

#include <QList>

#include <deque>
#include <functional>

class MessageBoxRecorder
{
public:
    struct Shown
    {
        QString caption;
        QString text;
        unsigned buttons;
        unsigned icon;
        int defaultButton;
    };

    // Installs itself as the responder until destroyed.
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder &) = delete;
    MessageBoxRecorder &operator=(const MessageBoxRecorder &) = delete;

    // Answers given in order; once they run out, each box gets its default button.
    void answer(int id) { answers.push_back(id); }
    // Runs while each box is shown, before it is answered.
    std::function<void()> onShown;

    const QList<Shown> &shown() const { return boxes; }
    int count() const { return static_cast<int>(boxes.size()); }
    const Shown &last() const { return boxes.back(); }

private:
    int respond(const MessageBoxRequest &request);

    std::deque<int> answers;
    QList<Shown> boxes;
};
