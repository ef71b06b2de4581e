// The name edit driven by input-method events: readings, the post rule, the companion reading
// edit, the half-width conversions and the insertion of a picked name.
#include "common/controls/TntNMDEdit.h"

#include "platform/Cp932.h"
#include "support/Waits.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextCharFormat>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// One convert-need request as the handler received it; the defaulted equality lets a whole
// recorded sequence be compared with one EXPECT_EQ.
struct Need
{
    TNameDicKind kind;
    bool show;
    QString value;
    bool operator==(const Need &) const = default;
};

// gtest looks this overload up by argument-dependent lookup, so a failing comparison prints each
// request as kind, show or hide, and the quoted reading.
void PrintTo(const Need &need, std::ostream *os)
{
    *os << (need.kind == nkLineage ? "Lineage" : "First") << (need.show ? " show " : " hide ") << '"'
        << need.value.toStdString() << '"';
}

// Composition text as an input method sends it: underlined while unconverted, highlighted once
// converted.
QInputMethodEvent preedit(const QString &text, bool converted = false)
{
    // Every composition is underlined; a converted one also gets the dark background and white
    // text.
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    if (converted) {
        format.setBackground(Qt::darkBlue);
        format.setForeground(Qt::white);
    }
    // The format covers the whole text, and the Cursor attribute with length 1 puts a visible
    // cursor at its end.
    const int length = int(text.size());
    return QInputMethodEvent(text,
                             {{QInputMethodEvent::TextFormat, 0, length, QVariant::fromValue<QTextFormat>(format)},
                              {QInputMethodEvent::Cursor, length, 1, QVariant()}});
}

void sendCommit(QWidget *edit, const QString &text)
{
    // An event with only a commit string ends the running composition and inserts the text.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(edit, &event);
}

class NameEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Links the reading edit, so each committed name adds its half-width reading there.
        edit.SetAssociate(&reading);
        // Besides recording every request in order, checks that the edit reports itself as the
        // sender.
        edit.OnConvertNeed = [this](TTntNMDEdit *sender, TNameDicKind kind, bool show, const QString &value) {
            EXPECT_EQ(sender, &edit);
            needs.push_back({kind, show, value});
        };
    }

    void send(QInputMethodEvent event) { QApplication::sendEvent(&edit, &event); }
    void commit(const QString &text) { sendCommit(&edit, text); }

    // The requests raised at once and those the posted message raised when it was handled.
    std::vector<Need> deliver()
    {
        // Delivers only the edit's posted events, so a request raised by the posted message joins
        // the immediate ones; the exchange empties the list, so each call returns only new
        // requests.
        QCoreApplication::sendPostedEvents(&edit);
        return std::exchange(needs, {});
    }

    std::vector<Need> needs; // first, so it outlives the edit that reports into it
    // Declared before the edit, so the reading edit still exists while the edit is destroyed.
    QLineEdit reading;
    TTntNMDEdit edit;
};

// One scripted composition and the readings expected to be posted for it, in order.
struct RuleCase
{
    std::vector<QString> preedits; // what the input method shows, one after the other
    std::vector<QString> posted;   // the readings the candidates follow
};

TEST_F(NameEdit, CandidatesFollowTheReadingOnlyOnceRomajiFormsAKana)
{
    // For example "ｋ" and "ｋｙ" post nothing and "きゃ" posts ｷｬ; in the fourth case "かｙ" posts
    // nothing new, so only ｶ and ｶﾖ appear; "っｔ" posts ｯ followed by a half-width t.
    const RuleCase cases[] = {
        {{"ｋ", "ｋｙ", "きゃ"}, {"ｷｬ"}},
        {{"ｓ", "ｓｈ", "しゃ"}, {"ｼｬ"}},
        {{"ｌ", "ｌｔ", "っ"}, {"ｯ"}},
        {{"ｋ", "か", "かｙ", "かよ"}, {"ｶ", "ｶﾖ"}},
        {{"ｎ", "ｎｎ", "ん"}, {"ﾝ"}},
        {{"あ", "あａ"}, {"ｱ"}},
        {{"ｙ", "ｙｙ", "っｙ", "っや"}, {"ｯﾔ"}},
        {{"ｔ", "ｔｔ", "っｔ"}, {"ｯt"}},
    };
    for (const RuleCase &test : cases) {
        SCOPED_TRACE(test.preedits.back().toStdString());
        std::vector<Need> expected;
        for (const QString &value : test.posted)
            expected.push_back({nkLineage, true, value});
        std::vector<Need> seen;
        // Delivers after each step, so a missing or extra post shows at the step where it
        // happened.
        for (const QString &text : test.preedits) {
            send(preedit(text));
            for (const Need &need : deliver())
                seen.push_back(need);
        }
        EXPECT_EQ(seen, expected);
        // Resets the edit before the next case; the requests this raises are dropped by the clear
        // below.
        edit.cancelComposition();
        needs.clear();
    }
}

// Twenty-nine kana give a 29-character reading that is still posted, while thirty give no request
// at all.
TEST_F(NameEdit, ReadingOfThirtyBytesOrMoreUpdatesNothing)
{
    send(preedit(QString(29, u'あ')));
    EXPECT_EQ(deliver(), (std::vector<Need>{{nkLineage, true, QString(29, u'ｱ')}}));
    send(preedit(QString(30, u'あ')));
    EXPECT_TRUE(deliver().empty());
}

// The converted clause hides the candidates but still passes the unconverted ﾔﾏﾀﾞ; the commit
// hides them with an empty reading and writes ﾔﾏﾀﾞ into the reading edit.
TEST_F(NameEdit, ConversionKeepsTheUnconvertedReadingAndFeedsTheReadingEdit)
{
    send(preedit("やまだ"));
    EXPECT_EQ(deliver(), (std::vector<Need>{{nkLineage, true, "ﾔﾏﾀﾞ"}}));
    send(preedit("山田", true));
    EXPECT_EQ(deliver(), (std::vector<Need>{{nkLineage, false, "ﾔﾏﾀﾞ"}}));
    commit("山田");
    EXPECT_EQ(deliver(), (std::vector<Need>{{nkLineage, false, ""}}));
    EXPECT_EQ(edit.text(), "山田");
    EXPECT_EQ(reading.text(), "ﾔﾏﾀﾞ");

    // The space between the names, then the given name.
    commit("\u3000");
    // After the full-width space the request is for nkFirst instead of nkLineage.
    send(preedit("たろう"));
    EXPECT_EQ(deliver(), (std::vector<Need>{{nkFirst, true, "ﾀﾛｳ"}}));
    send(preedit("太郎", true));
    commit("太郎");
    EXPECT_EQ(edit.text(), "山田\u3000太郎");
    // The full-width space in the name shows up as a half-width space in the reading.
    EXPECT_EQ(reading.text(), "ﾔﾏﾀﾞ ﾀﾛｳ");
}

TEST_F(NameEdit, ReadingKeepsOnlySingleByteCharactersAndTheCompanionsMaximumLength)
{
    // Limits the reading edit to four characters; ﾔﾏﾀﾞ is already four, because the voiced mark ﾞ
    // counts as one.
    reading.setMaxLength(4);
    send(preedit("ゐやまだ")); // ゐ has no half-width form
    commit("井山田");
    // ゐ is dropped, and ﾔﾏﾀﾞ fills the limit exactly.
    EXPECT_EQ(reading.text(), "ﾔﾏﾀﾞ");
    send(preedit("か"));
    commit("香");
    // Adding ｶ would make five characters, so the reading is left as it was.
    EXPECT_EQ(reading.text(), "ﾔﾏﾀﾞ");
}

// A composition typed over the whole selected text replaces the reading rather than appending to
// it.
TEST_F(NameEdit, NewNameOverAWholeSelectionReplacesTheReading)
{
    edit.setText("佐藤");
    reading.setText("ｻﾄｳ");
    edit.selectAll();
    send(preedit("すずき"));
    commit("鈴木");
    EXPECT_EQ(edit.text(), "鈴木");
    EXPECT_EQ(reading.text(), "ｽｽﾞｷ");
}

// The empty event cancels the composition: no text and no reading are added, and the hide request
// comes only with the posted message.
TEST_F(NameEdit, CancelledCompositionAddsNoReading)
{
    edit.setText("山田");
    reading.setText("ﾔﾏﾀﾞ");
    // With the cursor after an existing name, the request is for nkFirst.
    edit.end(false);
    send(preedit("はなこ"));
    EXPECT_EQ(deliver(), (std::vector<Need>{{nkFirst, true, "ﾊﾅｺ"}}));
    send(QInputMethodEvent());
    EXPECT_EQ(edit.text(), "山田");
    EXPECT_EQ(reading.text(), "ﾔﾏﾀﾞ");
    EXPECT_EQ(deliver(), (std::vector<Need>{{nkFirst, false, ""}}));
}

// Clearing a name edit clears its reading, but clearing an itKana edit leaves its companion name
// untouched.
TEST_F(NameEdit, EmptyingTheNameEmptiesTheReading)
{
    edit.setText("山田");
    reading.setText("ﾔﾏﾀﾞ");
    edit.clear();
    EXPECT_EQ(reading.text(), "");

    TTntNMDEdit kana;
    QLineEdit name;
    kana.SetInputType(itKana);
    kana.SetAssociate(&name);
    kana.setText("ﾔﾏﾀﾞ");
    name.setText("山田");
    kana.clear();
    EXPECT_EQ(name.text(), "山田");
}

// The window has to be active for the focus move to be a real focus-out; both edits are children
// and are deleted with the window.
TEST_F(NameEdit, LeavingTheEditHidesTheCandidatesAndDropsTheComposition)
{
    QWidget window;
    auto *name = new TTntNMDEdit(&window);
    auto *other = new QLineEdit(&window);
    name->SetAssociate(&reading);
    name->OnConvertNeed = [this](TTntNMDEdit *, TNameDicKind kind, bool show, const QString &value) {
        needs.push_back({kind, show, value});
    };
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, PatientWaitMs));
    name->setFocus();
    QInputMethodEvent typing = preedit("やまだ");
    QApplication::sendEvent(name, &typing);
    QCoreApplication::sendPostedEvents(name);
    needs.clear();
    other->setFocus();
    // Both hide requests are raised synchronously by the focus change, with nothing posted.
    EXPECT_EQ(needs, (std::vector<Need>{{nkLineage, false, ""}, {nkLineage, false, ""}}));
    // The running composition is discarded, not committed.
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(reading.text(), "");
}

// The destructor itself raises a hide request; seen is a local, so it is still alive when the edit
// is destroyed.
TEST_F(NameEdit, DestroyingTheEditHidesTheCandidates)
{
    auto doomed = std::make_unique<TTntNMDEdit>();
    std::vector<Need> seen;
    doomed->OnConvertNeed = [&](TTntNMDEdit *, TNameDicKind kind, bool show, const QString &value) {
        seen.push_back({kind, show, value});
    };
    doomed.reset();
    EXPECT_EQ(seen, (std::vector<Need>{{nkLineage, false, ""}}));
}

// Destroying the companion clears the link, and composing and committing afterwards still work.
TEST_F(NameEdit, CompanionGoneLeavesNoDanglingAssociate)
{
    auto companion = std::make_unique<QLineEdit>();
    edit.SetAssociate(companion.get());
    companion.reset();
    EXPECT_EQ(edit.Associate(), nullptr);
    send(preedit("やまだ"));
    commit("山田");
    EXPECT_EQ(edit.text(), "山田");
}

// Only navigation keys pressed during a composition are offered to OnConvertKeyDown; setting
// result to true keeps the edit from acting on the key.
TEST_F(NameEdit, NavigationKeysDuringCompositionGoToTheOwnerFirst)
{
    std::vector<quint32> keys;
    bool swallow = true;
    edit.OnConvertKeyDown = [&](TTntNMDEdit *, quint32 key, bool &result) {
        keys.push_back(key);
        result = swallow;
    };
    QSignalSpy returned(&edit, &QLineEdit::returnPressed);
    QTest::keyClick(&edit, Qt::Key_Return); // no composition: not asked
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(returned.count(), 1);

    send(preedit("やまだ"));
    QTest::keyClick(&edit, Qt::Key_Down);
    QTest::keyClick(&edit, Qt::Key_A); // not a navigation key
    QTest::keyClick(&edit, Qt::Key_Return);
    // A is not offered, and the swallowed Return emits no returnPressed.
    EXPECT_EQ(keys, (std::vector<quint32>{Qt::Key_Down, Qt::Key_Return}));
    EXPECT_EQ(returned.count(), 1);
    swallow = false;
    // Once the handler stops swallowing, Return reaches the edit and emits returnPressed again.
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(returned.count(), 2);
}

// The function returns CP932 bytes, so the expectations are encoded the same way; hiragana and ヴ
// narrow, with a voiced kana becoming two characters, while kanji, full-width katakana such as カ,
// and ASCII pass through.
TEST(HalfWidth, ConvertToHalfKana)
{
    const std::pair<QString, QString> cases[] = {
        {"きゃ", "ｷｬ"}, {"が", "ｶﾞ"}, {"ヴ", "ｳﾞ"}, {"ぱーてぃ、。", "ﾊﾟｰﾃｨ､｡"}, {"山田カ", "山田カ"}, {"abc", "abc"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(ConvertToHalfKana(text), Cp932::FromUnicode(expected)) << text.toStdString();
}

// Works on CP932 bytes in and out: full-width katakana, Latin letters, digits, punctuation and the
// ideographic space narrow, while hiragana, kanji, ヰ and ヶ stay as they are.
TEST(HalfWidth, HalfWidthReading)
{
    const std::pair<QString, QString> cases[] = {
        {"ヤマダ", "ﾔﾏﾀﾞ"},   {"パヴ", "ﾊﾟｳﾞ"}, {"ＡＢｃ１！", "ABc1!"}, {"\u3000", " "},
        {"「・」ー", "｢･｣ｰ"}, {"あ山", "あ山"}, {"ヰヶ", "ヰヶ"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(HalfWidthReading(Cp932::FromUnicode(text)), Cp932::FromUnicode(expected)) << text.toStdString();
}

// The edit's starting text and selection, the companion's text, the picked name with its reading
// and kind, and the expected text of both edits afterwards.
struct InsertCase
{
    TInputKind type;
    QString text;
    int selStart;
    int selLength;
    QString companion;
    QString name;
    QString reading;
    int kind;
    QString expectText;
    QString expectCompanion;
};

TEST(InsertConvertedName, PutsNameAndReadingIntoTheEdits)
{
    // Kind 0 adds a full-width space after the name and a half-width one after the reading, and
    // kind 1 adds neither; the name goes in at the selection, while the reading is appended to the
    // companion, e.g. 太郎 at 2 in 山田花子 gives ﾔﾏﾀﾞﾊﾅｺﾀﾛｳ; an itKana edit receives the reading and
    // its companion the name.
    const InsertCase cases[] = {
        {itKanji, "", 0, 0, "", "山田", "ﾔﾏﾀﾞ", 0, "山田\u3000", "ﾔﾏﾀﾞ "},
        {itKanji, "山田\u3000", 3, 0, "ﾔﾏﾀﾞ ", "太郎", "ﾀﾛｳ", 1, "山田\u3000太郎", "ﾔﾏﾀﾞ ﾀﾛｳ"},
        {itKanji, "佐藤", 0, 2, "ｻﾄｳ", "山田", "ﾔﾏﾀﾞ", 0, "山田\u3000", "ﾔﾏﾀﾞ "},
        {itKanji, "山田花子", 2, 0, "ﾔﾏﾀﾞﾊﾅｺ", "太郎", "ﾀﾛｳ", 1, "山田太郎花子", "ﾔﾏﾀﾞﾊﾅｺﾀﾛｳ"},
        {itKanji, "山田", 0, 0, "ﾔﾏﾀﾞ", "佐藤", "ｻﾄｳ", 1, "佐藤山田", "ﾔﾏﾀﾞｻﾄｳ"}, // a given name adds no space
        {itKana, "", 0, 0, "", "山田", "ﾔﾏﾀﾞ", 0, "ﾔﾏﾀﾞ ", "山田\u3000"},
        {itKana, "ｻﾄｳ", 0, 3, "佐藤", "山田", "ﾔﾏﾀﾞ", 0, "ﾔﾏﾀﾞ ", "山田\u3000"},
    };
    for (const InsertCase &test : cases) {
        SCOPED_TRACE(test.expectText.toStdString());
        TTntNMDEdit edit;
        QLineEdit companion;
        edit.SetInputType(test.type);
        edit.SetAssociate(&companion);
        edit.setText(test.text);
        companion.setText(test.companion);
        edit.setSelection(test.selStart, test.selLength);
        InsertConvertedName(&edit, test.name, test.reading, test.kind);
        EXPECT_EQ(edit.text(), test.expectText);
        EXPECT_EQ(companion.text(), test.expectCompanion);
        // Even after an insertion in the middle, the cursor ends at the end of the text with
        // nothing selected.
        EXPECT_EQ(edit.cursorPosition(), edit.text().size());
        EXPECT_FALSE(edit.hasSelectedText());
    }
}

TEST(InsertConvertedName, KeepsBothEditsWithinTheirMaximumLengths)
{
    TTntNMDEdit edit;
    QLineEdit companion;
    edit.SetAssociate(&companion);
    edit.setMaxLength(2);
    companion.setMaxLength(4);
    // 山田 plus its space would be 3 characters and ﾔﾏﾀﾞ plus its space 5, so both results are cut
    // to the limits 2 and 4.
    InsertConvertedName(&edit, "山田", "ﾔﾏﾀﾞ", 0);
    EXPECT_EQ(edit.text(), "山田");
    EXPECT_EQ(companion.text(), "ﾔﾏﾀﾞ");
}

TEST(InsertConvertedName, DropsARunningComposition)
{
    TTntNMDEdit edit;
    QLineEdit companion;
    edit.SetAssociate(&companion);
    QInputMethodEvent typing = preedit("やま");
    QApplication::sendEvent(&edit, &typing);
    // The half-typed やま is dropped, so the next commit lands after the inserted name and space,
    // and its reading x after the reading's space.
    InsertConvertedName(&edit, "山田", "ﾔﾏﾀﾞ", 0);
    sendCommit(&edit, "x");
    EXPECT_EQ(edit.text(), "山田\u3000x");
    EXPECT_EQ(companion.text(), "ﾔﾏﾀﾞ x");
}

// A window as every window is written: its destructor first clears the On… handlers of its own
// controls, because a control's destructor may still raise an event (the name edit hides the
// candidates) while the window's members are already gone.
class NameWindow : public QWidget
{
public:
    // The handler captures this and reads caption and log, which are valid only while the window
    // lives.
    explicit NameWindow(QStringList &log) : log(log)
    {
        edtName = new TTntNMDEdit(this);
        edtName->OnConvertNeed = [this](TTntNMDEdit *, TNameDicKind, bool show, const QString &) {
            this->log.append(caption + (show ? QStringLiteral(" show") : QStringLiteral(" hide")));
        };
    }
    // Runs before caption is destroyed and before the QWidget base deletes the child edit, so the
    // hide request that edit raises finds no handler.
    ~NameWindow() override { edtName->OnConvertNeed = nullptr; }

    // Borrowed from the test; it must outlive the window.
    QStringList &log;
    QString caption = QStringLiteral("お客様名簿");
    TTntNMDEdit *edtName;
};

TEST(WindowDestruction, AnOwnerDeletedWithALiveHandlerIsNeverCalledBack)
{
    QStringList log;
    auto *window = new NameWindow(log);
    // A direct call first shows that the handler writes into the log while the window is alive.
    window->edtName->OnConvertNeed(window->edtName, nkLineage, true, QString());
    ASSERT_EQ(log, QStringList{QStringLiteral("お客様名簿 show")});
    delete window; // the address sanitizer build reports any read of the deleted window's members
    // The edit's destructor added no entry, because its handler was already cleared.
    EXPECT_EQ(log.size(), 1);
}

} // namespace
