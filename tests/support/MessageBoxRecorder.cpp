/*
 * Answers message boxes in tests: respond logs each box, runs onShown, then returns the next
 * queued answer or else the default button's ID.
 */
#include "support/MessageBoxRecorder.h"

namespace {

// The ID of the nth (1-based) button of a button set.
int ButtonId(unsigned buttons, int n)
{
    static const int sets[][3] = {{IDOK, IDOK, IDOK},      {IDOK, IDCANCEL, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
                                  {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO, IDNO},        {IDRETRY, IDCANCEL, IDCANCEL}};
    // Button sets outside 0..5 give IDOK and n is clamped to 1..3; for example, set 3 with default
    // button 2 answers IDNO.
    return buttons < 6 ? sets[buttons][qBound(1, n, 3) - 1] : IDOK;
}

} // namespace

MessageBoxRecorder::MessageBoxRecorder()
{
    SetMessageBoxResponder([this](const MessageBoxRequest &r) { return respond(r); });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    SetMessageBoxResponder({});
}

int MessageBoxRecorder::respond(const MessageBoxRequest &request)
{
    // The box is logged before onShown runs, so onShown already sees it in shown().
    boxes.append({request.caption, request.text, request.buttons(), request.icon(), request.defaultButton()});
    if (onShown)
        onShown();
    if (answers.empty())
        return ButtonId(request.buttons(), request.defaultButton());
    const int id = answers.front();
    answers.pop_front();
    return id;
}
