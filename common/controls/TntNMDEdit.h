// TTntNMDEdit: a name edit that follows the input method's composition, keeps the reading of
// what the user converts, feeds it into a companion reading edit and asks its owner to show
// name candidates for it.
#pragma once

#include "platform/MsgTarget.h"

#include <QByteArray>
#include <QLineEdit>
#include <QPointer>

#include <functional>

// Private message the name edit posts to itself when the candidates should follow a changed
// reading (WM_APP + 1000).
constexpr unsigned WM_NMD_CONVERTNEED = WM_APP + 1000;

enum TInputKind { itKana, itKanji };
enum TNameDicKind { nkLineage, nkFirst }; // family name, given name

class TTntNMDEdit;

// Show true: show the candidates for Value; false: update or hide them.
using TConvertNeedEvent = std::function<void(TTntNMDEdit *Sender, TNameDicKind Kind, bool Show, const QString &Value)>;
// Key is a Qt::Key; Result true swallows the key.
using TConvertKeyDownEvent = std::function<void(TTntNMDEdit *Sender, quint32 Key, bool &Result)>;

class TTntNMDEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TTntNMDEdit(QWidget *parent = nullptr);
    ~TTntNMDEdit() override;

    // itKanji: a name edit whose readings feed Associate; itKana: a reading edit.
    TInputKind InputType() const { return inputType; }
    void SetInputType(TInputKind value) { inputType = value; }

    // The companion edit (for a name edit: its reading edit); cleared when that edit goes away.
    QLineEdit *Associate() const { return associate; }
    void SetAssociate(QLineEdit *value) { associate = value; }

    TConvertNeedEvent OnConvertNeed;
    TConvertKeyDownEvent OnConvertKeyDown; // navigation keys while the input method composes

    // Drops the running composition, here and in the input method.
    void cancelComposition();

protected:
    bool event(QEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void Change(const QString &text);
    void directCommit(const QString &commit);
    void compositionStart();
    void compositionChange(const QString &preedit, bool onlyInput);
    void compositionEnd(const QByteArray &resultReading);
    void postRule();
    void postConvertNeed();
    void convertNeed(bool show, const QString &value);

    TInputKind inputType = itKanji;
    QPointer<QLineEdit> associate;

    TNameDicKind NameKind = nkLineage; // of the current composition
    bool RomajiPending = false;        // the last reading ended in a pending Latin letter
    bool AllInput = false;             // the whole composition is still unconverted input
    QByteArray Reading;                // the last reading, half-width
    bool CompositionEnded = true;
    bool discardingInput = false; // while the input method is reset after a cancel
    // The input method reports no reading for a conversion, so the reading of the last
    // unconverted composition text stands for it.
    QByteArray preeditReading;
};

// Hiragana (and the long mark and two punctuation marks) to half-width katakana in CP932.
QByteArray ConvertToHalfKana(const QString &text);
// The half-width form of CP932 text: full-width letters, digits, signs, spaces and katakana.
QByteArray HalfWidthReading(const QByteArray &text);

// Puts a name picked from the name candidates into the edit and its reading into the companion.
// Kind 0 is a family name: picked at the start of the edit it is followed by an ideographic space
// and its reading by a half-width one.
void InsertConvertedName(TTntNMDEdit *Edit, const QString &Name, const QString &Reading, int Kind);
