/*
 * Builds the text entry dialog's controls in code. The upper panel holds a multi-line edit with no
 * wrapping, and beside it a column with OK and Cancel, the two writing-direction radio buttons and
 * a button that toggles the example browser. The lower panel is the browser: a class list, an
 * example list, the read-only text of the chosen example, and append and rewrite buttons. Both
 * panels sit in a margin-free vertical layout in which only the upper panel takes extra height,
 * and every size goes through ScaleDpi from 96-dpi design units. The tab order is set last, once
 * every control exists.
 */
#include "objectdialogs/WordEditUi.h"

#include "common/ui/ControlMakers.h"
#include "objectdialogs/ObjectDialogParts.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSizeGrip>
#include <QVBoxLayout>

using namespace ControlMakers;

namespace {

// Every button gets the same fixed design size of 96 by 25. Auto-default is switched off, so a
// focused button never takes over Enter; only btnOK, made default below, reacts to it.
QPushButton *Button(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = Named(new QPushButton(caption, parent), name);
    button->setFixedSize(ScaleDpi(96), ScaleDpi(25));
    button->setAutoDefault(false);
    return button;
}

// A named label with its text; the caller places it in a layout.
QLabel *Caption(QWidget *parent, const char *name, const QString &text)
{
    return Named(new QLabel(text, parent), name);
}

} // namespace

void TWordEditDialogUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("WordEditDialog"));
    dialog->setWindowTitle(QStringLiteral("文章の編集"));
    // The start size is the design size with the browser shown, so the browser's fixed height is
    // part of it.
    dialog->resize(ScaleDpi(WordEditWidth), ScaleDpi(WordEditHeight));

    const int gap = ScaleDpi(8);
    pnlWords = Named(new QWidget(dialog), "pnlWords");
    memWords = Named(new QPlainTextEdit(pnlWords), "memWords");
    memWords->setLineWrapMode(QPlainTextEdit::NoWrap);
    memWords->setTabChangesFocus(true); // Tab moves on, as in every dialog
    btnOK = Button(pnlWords, "btnOK", QStringLiteral("OK"));
    btnOK->setDefault(true);
    btnCancel = Button(pnlWords, "btnCancel", QStringLiteral("キャンセル"));
    rbHorizontal = Named(new QRadioButton(QStringLiteral("横書き"), pnlWords), "rbHorizontal");
    rbVertical = Named(new QRadioButton(QStringLiteral("縦書き"), pnlWords), "rbVertical");
    bbtnExample = Button(pnlWords, "bbtnExample", QStringLiteral("文例を隠す(&E)"));
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(ScaleDpi(6));
    // OK comes above Cancel at the top of the column, with a gap before the direction buttons.
    for (QWidget *control : std::initializer_list<QWidget *>{btnOK, btnCancel})
        buttons->addWidget(control);
    buttons->addSpacing(ScaleDpi(6));
    buttons->addWidget(rbHorizontal);
    buttons->addWidget(rbVertical);
    // The stretch pushes bbtnExample to the bottom of the column, level with the bottom of the
    // edit.
    buttons->addStretch(1);
    buttons->addWidget(bbtnExample);
    auto *words = new QGridLayout(pnlWords);
    words->setContentsMargins(gap, gap, gap, gap);
    words->setHorizontalSpacing(gap);
    words->addWidget(memWords, 0, 0);
    // The edit in column 0 takes all spare width and height, and the button column keeps its
    // natural width.
    words->addLayout(buttons, 0, 1);

    pnlExample = Named(new QWidget(dialog), "pnlExample");
    // The browser keeps this height whatever the dialog's size, so resizing only changes the upper
    // panel.
    pnlExample->setFixedHeight(ScaleDpi(WordEditBrowserHeight));
    lbClass = Named(new QListWidget(pnlExample), "lbClass");
    lbClass->setFixedWidth(ScaleDpi(120));
    lbIndex = Named(new QListWidget(pnlExample), "lbIndex");
    lbIndex->setFixedWidth(ScaleDpi(150));
    memExample = Named(new QPlainTextEdit(pnlExample), "memExample");
    memExample->setReadOnly(true);
    memExample->setTabChangesFocus(true);
    bbtnAppend = Button(pnlExample, "bbtnAppend", QStringLiteral("追加(&A)"));
    bbtnRewrite = Button(pnlExample, "bbtnRewrite", QStringLiteral("書き換え(&R)"));
    auto *exampleButtons = new QVBoxLayout;
    exampleButtons->setSpacing(ScaleDpi(6));
    exampleButtons->addWidget(bbtnAppend);
    exampleButtons->addWidget(bbtnRewrite);
    exampleButtons->addStretch(1);
    auto *browser = new QGridLayout(pnlExample);
    // The top margin is 0 because the upper panel's bottom margin already separates the two
    // panels.
    browser->setContentsMargins(gap, 0, gap, ScaleDpi(4));
    browser->setHorizontalSpacing(ScaleDpi(6));
    browser->setVerticalSpacing(ScaleDpi(2));
    browser->addWidget(Caption(pnlExample, "lblClass", QStringLiteral("分類：")), 0, 0);
    browser->addWidget(Caption(pnlExample, "lblIndex", QStringLiteral("文例：")), 0, 1);
    browser->addWidget(Caption(pnlExample, "lblExample", QStringLiteral("内容：")), 0, 2);
    browser->addWidget(lbClass, 1, 0);
    browser->addWidget(lbIndex, 1, 1);
    browser->addWidget(memExample, 1, 2);
    browser->addLayout(exampleButtons, 1, 3);

    // The grip lies over the bottom-right corner; the dialog keeps it there when it is resized.
    pnlGrip = Named(new QSizeGrip(dialog), "pnlGrip");
    auto *column = new QVBoxLayout(dialog);
    // With no constraint, the layout does not force the dialog's minimum or maximum size from its
    // children.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(pnlWords, 1);
    column->addWidget(pnlExample);

    // Focus runs from the text through the direction and browser controls, and reaches OK and
    // Cancel last.
    ObjectDialogParts::TabOrder({memWords, rbHorizontal, rbVertical, bbtnExample, lbClass, lbIndex, memExample,
                                 bbtnAppend, bbtnRewrite, btnOK, btnCancel});
}
