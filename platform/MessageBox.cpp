// Message boxes on QMessageBox, with Windows semantics for buttons, defaults and results.
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace {

MessageBoxResponder &Responder()
{
    static MessageBoxResponder r;
    return r;
}

bool boxesDismissed = false;

// What a box closed without a choice answers: Cancel where there is one, else No, else the first.
int UnansweredResult(unsigned buttons)
{
    switch (buttons) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDOK;
    }
}

// Each button with the text a Japanese Windows gives it, whatever Qt's translation or the locale.
// All take one role, so that they stand in the order given on every desktop's button layout; the
// default and the Escape button are set apart.
struct ButtonChoice
{
    const char16_t *text;
    int id;
};

constexpr ButtonChoice Ok{u"OK", IDOK};
constexpr ButtonChoice Cancel{u"キャンセル", IDCANCEL};
constexpr ButtonChoice Yes{u"はい(&Y)", IDYES};
constexpr ButtonChoice No{u"いいえ(&N)", IDNO};
constexpr ButtonChoice Abort{u"中止(&A)", IDABORT};
constexpr ButtonChoice Retry{u"再試行(&R)", IDRETRY};
constexpr ButtonChoice Ignore{u"無視(&I)", IDIGNORE};

QList<ButtonChoice> ButtonsFor(unsigned type)
{
    switch (type) {
    case MB_OKCANCEL:
        return {Ok, Cancel};
    case MB_ABORTRETRYIGNORE:
        return {Abort, Retry, Ignore};
    case MB_YESNOCANCEL:
        return {Yes, No, Cancel};
    case MB_YESNO:
        return {Yes, No};
    case MB_RETRYCANCEL:
        return {Retry, Cancel};
    default:
        return {Ok};
    }
}

QMessageBox::Icon IconFor(unsigned icon)
{
    switch (icon) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Moves itself to the caller's place once its size is known.
class PlacedMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;
    std::function<QPoint(QSize)> place;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        if (place)
            move(place(frameGeometry().size()));
    }
};

} // namespace

void SetMessageBoxResponder(MessageBoxResponder r)
{
    Responder() = std::move(r);
}

void DismissMessageBoxes()
{
    boxesDismissed = true;
}

int ShowMessageBox(const MessageBoxRequest &request)
{
    if (boxesDismissed) {
        QString text = request.text;
        std::fprintf(stderr, "box not shown, the program ending: %s\n",
                     text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).toUtf8().constData());
        return UnansweredResult(request.buttons());
    }
    if (Responder())
        return Responder()(request);

    QWidget *owner = request.owner ? request.owner : QApplication::activeWindow();
    PlacedMessageBox box(owner);
    box.place = request.place;
    box.setWindowTitle(request.caption);
    box.setTextFormat(Qt::PlainText); // names and memos in the text are never read as markup
    QString text = request.text;
    box.setText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.setIcon(IconFor(request.icon()));
    box.setWindowModality(Qt::ApplicationModal);

    const QList<ButtonChoice> choices = ButtonsFor(request.buttons());
    QList<QPushButton *> pushButtons;
    for (const ButtonChoice &choice : choices)
        pushButtons.append(box.addButton(QString::fromUtf16(choice.text), QMessageBox::ActionRole));
    const int def = qBound(1, request.defaultButton(), static_cast<int>(choices.size()));
    box.setDefaultButton(pushButtons[def - 1]);
    // Escape: Cancel where there is one; a lone OK also closes.
    for (int i = 0; i < choices.size(); ++i)
        if (choices[i].id == IDCANCEL || choices.size() == 1)
            box.setEscapeButton(pushButtons[i]);

    box.exec();
    for (int i = 0; i < choices.size(); ++i)
        if (box.clickedButton() == pushButtons[i])
            return choices[i].id;
    return choices.size() == 1 ? IDOK : IDCANCEL;
}
