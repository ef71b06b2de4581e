// Composition tracking of the name edit, the reading post rule and the half-width conversions.
#include "common/controls/TntNMDEdit.h"

#include "common/text/WidthConversion.h"
#include "platform/Cp932.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextCharFormat>

#include <algorithm>
#include <string_view>

namespace {

// Each position of a "from" table maps to the same position of its "to" table; the voiced
// partners are two characters each.
constexpr QStringView PlainFrom = u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりる"
                                  u"れろわをんぁぃぅぇぉっゃゅょー、。";
constexpr QStringView PlainTo = u"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝｧｨｩｪｫｯｬｭｮｰ､｡";
constexpr QStringView VoicedFrom = u"ヴがぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ";
constexpr QStringView VoicedTo = u"ｳﾞｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ";

// Appends the half-width kana of c and returns true, or returns false when the tables lack it.
bool AppendHalfKana(QString &out, QChar c)
{
    if (const qsizetype at = PlainFrom.indexOf(c); at >= 0) {
        out += PlainTo.mid(at, 1);
        return true;
    }
    if (const qsizetype at = VoicedFrom.indexOf(c); at >= 0) {
        out += VoicedTo.mid(at * 2, 2);
        return true;
    }
    return false;
}

bool IsAllSpaces(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' ' || c == u'\u3000'; });
}

// True when no part of the composition is highlighted: the input method marks converted clauses
// with a highlight and leaves text it has not converted yet merely underlined.
bool OnlyInputAttributes(const QInputMethodEvent &event)
{
    return std::none_of(event.attributes().begin(), event.attributes().end(), [](const auto &attribute) {
        if (attribute.type != QInputMethodEvent::TextFormat || attribute.length == 0)
            return false;
        const QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
        return format.hasProperty(QTextFormat::BackgroundBrush) || format.hasProperty(QTextFormat::ForegroundBrush);
    });
}

// A window message posted to a widget, carried as a Qt event.
class PostedMessage : public QEvent
{
public:
    explicit PostedMessage(unsigned message) : QEvent(type()), message(message) {}

    static QEvent::Type type()
    {
        static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
        return registered;
    }

    const unsigned message;
};

bool IsConvertKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

QByteArray HalfWidthReadingOf(const QString &text)
{
    return HalfWidthReading(ConvertToHalfKana(text));
}

} // namespace

QByteArray ConvertToHalfKana(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!AppendHalfKana(out, c))
            out += c;
    return Cp932::FromUnicode(out);
}

QByteArray HalfWidthReading(const QByteArray &text)
{
    return Cp932::FromUnicode(ToHalfWidth(Cp932::ToUnicode(text)));
}

TTntNMDEdit::TTntNMDEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &TTntNMDEdit::Change);
}

TTntNMDEdit::~TTntNMDEdit()
{
    convertNeed(false, {});
}

void TTntNMDEdit::Change(const QString &text)
{
    if (inputType == itKanji && text.isEmpty() && associate)
        associate->clear();
}

void TTntNMDEdit::cancelComposition()
{
    if (CompositionEnded)
        return;
    QInputMethodEvent cancel;
    inputMethodEvent(&cancel);
    if (hasFocus()) {
        // Some input methods answer a reset by committing the composition they still hold; what
        // was cancelled here stays cancelled.
        discardingInput = true;
        QGuiApplication::inputMethod()->reset();
        discardingInput = false;
    }
}

bool TTntNMDEdit::event(QEvent *event)
{
    if (event->type() == PostedMessage::type()) {
        if (static_cast<PostedMessage *>(event)->message == WM_NMD_CONVERTNEED)
            convertNeed(AllInput, Cp932::ToUnicode(Reading));
        return true;
    }
    if (event->type() == QEvent::KeyPress && !CompositionEnded && OnConvertKeyDown) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (IsConvertKey(key)) {
            bool result = false;
            OnConvertKeyDown(this, static_cast<quint32>(key), result);
            if (result) {
                event->accept();
                return true;
            }
        }
    }
    return QLineEdit::event(event);
}

// The composition's steps are decided before the edit takes the event, so the checks on the
// edit's text see it as it was before the commit.
void TTntNMDEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (discardingInput) {
        event->accept();
        return;
    }
    const QString preedit = event->preeditString();
    const QString commit = event->commitString();
    if (!CompositionEnded) {
        if (!commit.isEmpty())
            compositionEnd(preeditReading);
        else if (preedit.isEmpty())
            compositionEnd({}); // cancelled: no result, no reading
    } else if (!commit.isEmpty()) {
        directCommit(commit);
    }
    if (!preedit.isEmpty()) {
        if (CompositionEnded)
            compositionStart();
        compositionChange(preedit, OnlyInputAttributes(*event));
    }
    QLineEdit::inputMethodEvent(event);
}

// Text the input method commits without composing it first.
void TTntNMDEdit::directCommit(const QString &commit)
{
    if (IsAllSpaces(commit)) {
        // The space between family and given name: the reading gets one too.
        if (inputType == itKanji && associate)
            associate->setText(associate->text() + u' ');
        return;
    }
    compositionStart();
    preeditReading = HalfWidthReadingOf(commit);
    compositionEnd(preeditReading);
}

void TTntNMDEdit::compositionStart()
{
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    const QString before = text().left(caret);
    const bool nameBefore = std::any_of(before.begin(), before.end(), [](QChar c) { return c > u' '; });
    NameKind = nameBefore ? nkFirst : nkLineage;
    RomajiPending = false;
    CompositionEnded = false;
    preeditReading.clear();
}

void TTntNMDEdit::compositionChange(const QString &preedit, bool onlyInput)
{
    if (onlyInput)
        preeditReading = HalfWidthReadingOf(preedit);
    if (preeditReading.isEmpty() || preeditReading.size() >= 30)
        return;
    AllInput = onlyInput;
    Reading = preeditReading;
    postRule();
}

void TTntNMDEdit::compositionEnd(const QByteArray &resultReading)
{
    convertNeed(false, {});
    if (inputType == itKanji && associate) {
        QByteArray singleBytes;
        for (int i = 0; i < resultReading.size(); i += Cp932::CharLength(resultReading, i))
            if (Cp932::CharLength(resultReading, i) == 1)
                singleBytes += resultReading[i];
        if (text().isEmpty() || selectedText().size() == text().size())
            associate->clear();
        // setText keeps the companion within its maximum length.
        associate->setText(associate->text() + Cp932::ToUnicode(singleBytes));
    }
    CompositionEnded = true;
}

// Decides whether the candidates follow the reading now, or wait while romaji input is still
// forming a kana (k, ky, sh, ts, a doubled consonant).
void TTntNMDEdit::postRule()
{
    const qsizetype n = Reading.size();
    const auto at = [this, n](qsizetype back) { return n > back ? static_cast<uchar>(Reading[n - 1 - back]) : 0; };
    const uchar c1 = at(0), c2 = at(1), c3 = at(2);
    const auto doubledThrice = [&](uchar c) { return n > 2 && c3 == c; };
    const auto oneOf = [](uchar c, std::string_view set) { return set.find(char(c)) != std::string_view::npos; };
    bool post = true;
    if (!RomajiPending || n == 1) {
        if ((c1 >= 'A' && c1 <= 'Z') || (c1 >= 'a' && c1 <= 'z')) {
            RomajiPending = true;
            return;
        }
    } else if (c1 == 'h') {
        post = c2 == 'h' ? doubledThrice('h') : !oneOf(c2, "cstw");
    } else if (c1 == 't') {
        post = c2 == 't' ? doubledThrice('t') : c2 != 'l';
    } else if (c1 == 'y') {
        post = c2 == 'y' ? doubledThrice('y') : oneOf(c2, "aeiouvw");
    } else if (c1 < 0xAC || c1 > 0xDF) {
        post = c1 != c2 || doubledThrice(c1);
    }
    if (post)
        postConvertNeed();
}

void TTntNMDEdit::postConvertNeed()
{
    QCoreApplication::postEvent(this, new PostedMessage(WM_NMD_CONVERTNEED));
    RomajiPending = false;
}

void TTntNMDEdit::convertNeed(bool show, const QString &value)
{
    if (OnConvertNeed)
        OnConvertNeed(this, NameKind, show, value);
}

void TTntNMDEdit::focusOutEvent(QFocusEvent *event)
{
    // A context menu leaves the composition alone; a window switch only drops it.
    if (event->reason() != Qt::PopupFocusReason) {
        if (event->reason() != Qt::ActiveWindowFocusReason)
            convertNeed(false, {});
        cancelComposition();
    }
    QLineEdit::focusOutEvent(event);
}

void InsertConvertedName(TTntNMDEdit *Edit, const QString &Name, const QString &Reading, int Kind)
{
    Edit->cancelComposition();
    QString text = Edit->text();
    const int start = Edit->hasSelectedText() ? Edit->selectionStart() : Edit->cursorPosition();
    const int length = static_cast<int>(Edit->selectedText().size());
    QString name = Name;
    QString reading = Reading;
    if (Kind == 0 && start == 0) {
        name += u'\u3000';
        reading += u' ';
    }
    const bool replacesAll = text.isEmpty() || length >= text.size();
    QLineEdit *associate = Edit->Associate();
    const bool kanji = Edit->InputType() == itKanji;
    if (associate) {
        if (replacesAll) {
            associate->clear();
            if (!kanji)
                text.clear();
        }
        associate->setText(associate->text() + (kanji ? reading : name));
    }
    // setText keeps both edits within their maximum lengths.
    Edit->setText(text.left(start) + (kanji ? name : reading) + text.mid(start + length));
    Edit->end(false);
}
