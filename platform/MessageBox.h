// The program's one message-box service, with the Windows button, icon and result codes the
// callers expect, and a responder that tests install in place of the real box.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

// Style bits, as the callers combine them: one button set, one icon, one default button.
enum MessageBoxStyle : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_TYPEMASK = 0xF,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_ICONMASK = 0xF0,
    MB_DEFBUTTON1 = 0x000,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_DEFMASK = 0xF00,
};

// Results: which button closed the box.
enum MessageBoxResult : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

struct MessageBoxRequest
{
    MessageBoxRequest(QString caption, QString text, unsigned style = MB_OK, QWidget *owner = nullptr)
        : caption(std::move(caption)), text(std::move(text)), style(style), owner(owner)
    {}

    QString caption;
    QString text; // lines may end in "\r\n" as the system writes them
    unsigned style = MB_OK;
    QWidget *owner = nullptr; // null: over the active window, if any
    // Where the box goes, from its final size; empty: where the window system puts it.
    std::function<QPoint(QSize)> place;

    unsigned buttons() const { return style & MB_TYPEMASK; }
    unsigned icon() const { return style & MB_ICONMASK; }
    int defaultButton() const { return 1 + static_cast<int>((style & MB_DEFMASK) >> 8); } // 1-based
};

// Shows the box modally and returns the ID of the button chosen. Closing the box with Escape or
// the title bar gives IDCANCEL where there is a Cancel button, else IDNO or IDOK as Windows does.
int ShowMessageBox(const MessageBoxRequest &request);

// From now on no box is shown (the program ends on an order): each request is written to standard
// error and answered at once as a box closed without a choice (Cancel, else No, else OK).
void DismissMessageBoxes();

// Tests: while a responder is installed, ShowMessageBox hands every request to it instead.
using MessageBoxResponder = std::function<int(const MessageBoxRequest &)>;
void SetMessageBoxResponder(MessageBoxResponder responder);
