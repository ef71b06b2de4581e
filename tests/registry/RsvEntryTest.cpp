// The reservation entry's rules without widgets: contact check, key number, seats, amount,
// comparison and the RsvHis writes.
#include "registry/model/RsvEntry.h"
#include "common/app/Settings.h"
#include "common/records/DayNumbers.h"
#include "common/text/WideNameText.h"
#include "support/DatabaseFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The stored record is passed so that a contact equal to the stored one is judged against it. Both
// 12-digit cases fail the 11-digit rule unless their digits match the stored contact, which only
// the last case does.
TEST(RsvEntryTest, TheContactMustBeHalfWidthDigitsAndHyphens)
{
    const struct
    {
        QString contact, stored;
        QString message; // empty: accepted
        // Whether the control's text is to be selected as well as focused: false when the contact
        // is empty or blank, true when text is present but wrong.
        bool selectText;
    } cases[] = {
        {"", "", "連絡先を入力してください  ", false},
        {"  ", "", "連絡先を入力してください  ", false},
        {"---", "", "連絡先には半角の数字を含めてください  ", true},
        {"０３", "", "連絡先は半角の数字とハイフンで入力してください  ", true},
        {"03 1234", "", "連絡先は半角の数字とハイフンで入力してください  ", true},
        {" 03-1234-5678 ", "", "", false},
        {"090-1234-56789", "", "「連絡先」は数字11桁以内で入力してください  ", true},
        {"090123456789", "0901234567", "「連絡先」は数字11桁以内で入力してください  ", true},
        // A contact stored longer by older data stays while nobody edits it.
        {"0901-2345-6789", "090123456789", "", false},
    };
    for (const auto &c : cases) {
        TRsvInput input;
        input.Contact = c.contact;
        TRsvHisData stored;
        stored.Contact = c.stored;
        // Returns no error when the input is accepted, otherwise the message, the control to focus
        // and the selection flag.
        const std::optional<TRsvInputError> error = CheckRsvInput(input, &stored);
        if (c.message.isEmpty()) {
            EXPECT_FALSE(error) << c.contact.toStdString();
            continue;
        }
        ASSERT_TRUE(error) << c.contact.toStdString();
        EXPECT_EQ(error->message, c.message) << c.contact.toStdString();
        // Every contact error points at the contact control.
        EXPECT_EQ(error->control, QStringLiteral("cbxContact"));
        EXPECT_EQ(error->selectText, c.selectText) << c.contact.toStdString();
    }
}

TEST(RsvEntryTest, ATextWithACharacterTheDatabaseCannotHoldIsRefusedNamingItsItem)
{
    // The memo items are named after these entries, so setting them here fixes the names expected
    // in the messages.
    RsvMemoName[1] = QStringLiteral("アレルギー");
    RsvMemoName[2] = QStringLiteral("席");
    const struct
    {
        std::function<QString &(TRsvInput &)> field;
        QString item, control;
    } cases[] = {
        {[](TRsvInput &i) -> QString & { return i.Purpose; }, "利用目的", "cbxPurpose"},
        {[](TRsvInput &i) -> QString & { return i.Menu; }, "料理メニュー", "cbxMenu"},
        {[](TRsvInput &i) -> QString & { return i.RsvName; }, "予約名称", "edtRsvName"},
        {[](TRsvInput &i) -> QString & { return i.Memo1; }, "アレルギー", "cbxRsvMemo1"},
        {[](TRsvInput &i) -> QString & { return i.Memo2; }, "席", "cbxRsvMemo2"},
        {[](TRsvInput &i) -> QString & { return i.Note; }, "備考", "mmoRsvNote"},
    };
    // Each of the two characters is appended in turn to an otherwise acceptable text in every
    // item.
    for (const char *bad : {"\xF0\x9F\x98\x80", "\xF0\xA0\xAE\xB7"}) {
        const QString character = QString::fromUtf8(bad);
        for (const auto &c : cases) {
            TRsvInput input;
            // A valid contact, so the only fault left is the appended character.
            input.Contact = QStringLiteral("03-1234");
            c.field(input) = QStringLiteral("歓迎会") + character;
            const std::optional<TRsvInputError> error = CheckRsvInput(input);
            ASSERT_TRUE(error) << c.control.toStdString();
            EXPECT_EQ(error->message,
                      QStringLiteral("「%1」に使用できない文字が含まれています  \r\n（%2）  ").arg(c.item, character));
            EXPECT_EQ(error->control, c.control);
            EXPECT_TRUE(error->selectText);
        }
    }
    // The staff names are wide names and keep every character.
    TRsvInput names;
    names.Contact = QStringLiteral("03-1234");
    names.Manager = names.RsvPIC = names.SvcPIC = QString::fromUtf8("\xF0\xA0\xAE\xB7野");
    EXPECT_FALSE(CheckRsvInput(names));
}

// View keys 0 and 1 take the received number's digits, and keys 2 to 4 take Tel1 to Tel3. Only key
// 1 falls back to the customer's numbers: "---" has no digits, so "06-3" gives "063". An anonymous
// call under key 0 gives an empty key.
TEST(RsvEntryTest, TheKeyNumberFollowsTheViewKey)
{
    const struct
    {
        int viewKey;
        QString recvTel, tel1, tel2, tel3;
        QString key;
    } cases[] = {
        {0, "03-1111-2222", "045-1", "", "", "0311112222"},
        {0, "匿名着信", "045-1", "", "", ""},
        {1, "03-1111-2222", "045-1", "", "", "0311112222"},
        // The customer's key without a call: the first telephone number that has digits.
        {1, "", "", "---", "06-3", "063"},
        {1, "匿名着信", "", "", "", ""},
        {2, "03-1111-2222", "045-1", "046-2", "047-3", "0451"},
        {3, "03-1111-2222", "045-1", "046-2", "047-3", "0462"},
        {4, "03-1111-2222", "045-1", "046-2", "047-3", "0473"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RsvKeyTel(c.viewKey, c.recvTel, c.tel1, c.tel2, c.tel3), c.key) << c.viewKey;
}

// Each setter keeps better plus worse within the persons. From 10, 6, 4, persons 8 cuts worse to
// 2; better 7 cuts worse to 1; worse 3 takes better down to 5.
TEST(RsvEntryTest, SeatsNeverExceedThePersons)
{
    const auto seats = [](const TRsvSeats &s) { return std::tuple(s.persons, s.better, s.worse); };
    TRsvSeats s{10, 6, 4};
    s = SeatsForPersons(s, 8);
    EXPECT_EQ(seats(s), std::tuple(8, 6, 2));
    s = SeatsForBetter(s, 7);
    EXPECT_EQ(seats(s), std::tuple(8, 7, 1));
    s = SeatsForWorse(s, 3);
    EXPECT_EQ(seats(s), std::tuple(8, 5, 3));
    // Fewer persons than better seats: the better seats give way too, nothing goes below zero.
    EXPECT_EQ(seats(SeatsForPersons(TRsvSeats{10, 6, 4}, 5)), std::tuple(5, 5, 0));
    // More persons than before leave both seat counts as they were.
    EXPECT_EQ(seats(SeatsForPersons(TRsvSeats{10, 2, 3}, 12)), std::tuple(12, 2, 3));
}

// The price text may carry commas, and the product is 64-bit: 99999999 times 999 is 99899999001,
// beyond the 32-bit range. Empty or non-numeric text gives no amount, while RsvPrice gives 0 for
// empty text and drops the comma and the trailing unit.
TEST(RsvEntryTest, TheAmountIsPriceTimesPersonsBeyond32Bits)
{
    EXPECT_EQ(RsvAmount("800", 3), 2400);
    EXPECT_EQ(RsvAmount("2,400", 2), 4800);
    EXPECT_EQ(RsvAmount("99999999", 999), Q_INT64_C(99899999001));
    EXPECT_EQ(RsvAmount("", 3), std::nullopt);
    EXPECT_EQ(RsvAmount("abc", 3), std::nullopt);
    EXPECT_EQ(RsvPrice("1,200円"), 1200);
    EXPECT_EQ(RsvPrice(""), 0);
}

// A stored reservation and the input that shows it unchanged.
struct StoredAndShown
{
    TRsvHisData record;
    TRsvInput input;
};

// The record as stored and the input as the form would show it. The input differs only in ways
// CompareRsv treats as equal: spaces around the purpose and manager, hyphens in the contact, a
// comma in the price, a trailing newline in the note and seconds in the accept time.
StoredAndShown sampleReservation()
{
    StoredAndShown s;
    const QDateTime acpt(QDate(2024, 3, 5), QTime(9, 7, 0));
    const QDateTime rsv(QDate(2024, 3, 9), QTime(18, 30, 0));
    TRsvHisData &r = s.record;
    r.RecNo = 3;
    r.AcptDateTime = DateTimeToDayNumber(acpt.addSecs(42)); // seconds do not count
    r.RsvDateTime = DateTimeToDayNumber(rsv);
    r.BeforeCheck = true;
    r.UseType = 1;
    r.Purpose = "歓迎会";
    r.Persons = 10;
    r.BetterSeat = 4;
    r.WorseSeat = 6;
    r.Menu = "コース";
    r.Price = 5000;
    r.Payment = 2;
    r.RsvName = "山田様";
    // Staff names are stored in the wide-name encoding, while the input holds them as plain text.
    r.Manager = EncodeWideNameText("山田");
    r.Contact = "0312345678";
    r.Memo1 = "個室";
    r.Memo2 = "禁煙";
    r.Note = QStringList{"アレルギー", "えび"};
    r.RsvPIC = EncodeWideNameText("髙橋");
    r.SvcPIC = EncodeWideNameText("鈴木");
    TRsvInput &in = s.input;
    in.AcptDateTime = acpt;
    in.RsvDateTime = rsv;
    in.BeforeCheck = true;
    in.UseType = 1;
    in.Purpose = " 歓迎会 ";
    in.Persons = 10;
    in.BetterSeat = 4;
    in.WorseSeat = 6;
    in.Menu = "コース";
    in.Price = "5,000";
    in.Payment = 2;
    in.RsvName = "山田様";
    in.Manager = "山田 ";
    in.Contact = "03-1234-5678";
    in.Memo1 = "個室";
    in.Memo2 = "禁煙";
    in.Note = "アレルギー\nえび\n";
    in.RsvPIC = "髙橋";
    in.SvcPIC = "鈴木";
    return s;
}

TEST(RsvEntryTest, EveryItemCountsAsAChange)
{
    const StoredAndShown base = sampleReservation();
    // The base pair must compare equal, or every case below would pass for the wrong reason.
    EXPECT_FALSE(CompareRsv(base.input, base.record));
    const struct
    {
        const char *what;
        std::function<void(TRsvInput &)> change;
    } cases[] = {
        {"accept minute", [](TRsvInput &i) { i.AcptDateTime = i.AcptDateTime.addSecs(60); }},
        {"reservation day", [](TRsvInput &i) { i.RsvDateTime = i.RsvDateTime.addDays(1); }},
        {"before check", [](TRsvInput &i) { i.BeforeCheck = false; }},
        {"use type", [](TRsvInput &i) { i.UseType = 0; }},
        {"purpose", [](TRsvInput &i) { i.Purpose = "送別会"; }},
        {"persons", [](TRsvInput &i) { i.Persons = 9; }},
        {"better seats", [](TRsvInput &i) { i.BetterSeat = 3; }},
        {"worse seats", [](TRsvInput &i) { i.WorseSeat = 5; }},
        {"menu", [](TRsvInput &i) { i.Menu = "コースB"; }},
        // A menu typed by hand does not hide a changed price.
        {"price", [](TRsvInput &i) { i.Price = "5,500"; }},
        {"payment", [](TRsvInput &i) { i.Payment = 0; }},
        {"name", [](TRsvInput &i) { i.RsvName = "山田"; }},
        {"manager", [](TRsvInput &i) { i.Manager = "山本"; }},
        {"contact", [](TRsvInput &i) { i.Contact = "03-1234-5679"; }},
        {"memo 1", [](TRsvInput &i) { i.Memo1 = ""; }},
        {"memo 2", [](TRsvInput &i) { i.Memo2 = "喫煙"; }},
        {"note", [](TRsvInput &i) { i.Note = "アレルギー"; }},
        {"reservation staff", [](TRsvInput &i) { i.RsvPIC = "高橋"; }},
        {"service staff", [](TRsvInput &i) { i.SvcPIC = ""; }},
    };
    // Each case changes one item of a fresh copy, so a true result can only come from that item.
    for (const auto &c : cases) {
        TRsvInput input = base.input;
        c.change(input);
        EXPECT_TRUE(CompareRsv(input, base.record)) << c.what;
    }
}

TEST(RsvEntryTest, UntouchedDefaultsAreNoChange)
{
    const QDateTime now(QDate(2024, 3, 5), QTime(9, 7, 0));
    TRsvInput input;
    input.AcptDateTime = now;
    input.RsvDateTime = now;
    input.Price = "0";
    input.Contact = "03-1111-2222";
    // EmptyRsvRecord is what a new reservation compares against. Price "0" and the hyphenated
    // contact match its fields, so untouched defaults are no change.
    const TRsvHisData empty = EmptyRsvRecord(now, now, "0311112222");
    EXPECT_FALSE(CompareRsv(input, empty));
    input.Note = " ";
    EXPECT_TRUE(CompareRsv(input, empty)) << "any note text is a change where none was stored";
}

class RsvEntryDbTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // Customer 1 is the one the inserts refer to.
        exec("INSERT INTO CsmMeibo (RecNo) VALUES (1)");
    }

    // Every column of one reservation as text, NULL as "<null>".
    QStringList row(qint32 recNo)
    {
        FbTransaction transaction(db());
        dm->SQLWork->setSql(QStringLiteral("SELECT * FROM RsvHis WHERE RecNo = %1").arg(recNo));
        dm->SQLWork->execute();
        QStringList values;
        // An empty list means there is no row with that RecNo.
        if (dm->SQLWork->atEnd())
            return values;
        for (const char *column : {"RecNo",      "MeiboRecNo", "Tel",   "BeforeCheck", "UseType", "Purpose", "Persons",
                                   "BetterSeat", "WorseSeat",  "Menu",  "Price",       "Payment", "RsvName", "Manager",
                                   "Contact",    "Memo1",      "Memo2", "Note",        "RsvPIC",  "SvcPIC"}) {
            const FbField field = dm->SQLWork->field(column);
            values << (field.isNull() ? QStringLiteral("<null>") : field.asString());
        }
        // The two date-times come last in a fixed format, giving 22 strings per row.
        values << dm->SQLWork->field("AcptDateTime").asDateTime().toString("yyyy-MM-dd HH:mm:ss")
               << dm->SQLWork->field("RsvDateTime").asDateTime().toString("yyyy-MM-dd HH:mm:ss");
        return values;
    }
};

// Storage rules: the purpose is trimmed and the reservation name kept with its spaces, the comma
// leaves the price, the contact keeps only digits, note lines are joined by CRLF, staff names are
// written encoded, and the first RecNo is 1.
TEST_F(RsvEntryDbTest, AnInsertWritesEveryColumnByTheStorageRules)
{
    const StoredAndShown s = sampleReservation();
    TRsvInput input = s.input;
    input.RsvName = " 山田様 ";
    input.Note = "アレルギー\nえび";
    EXPECT_EQ(InsertRsvHis(*dm, input, 1, "0311112222"), 1);
    EXPECT_EQ(row(1), (QStringList{"1",
                                   "1",
                                   "0311112222",
                                   "1",
                                   "1",
                                   "歓迎会",
                                   "10",
                                   "4",
                                   "6",
                                   "コース",
                                   "5000",
                                   "2",
                                   " 山田様 ",
                                   "@5C71@7530",
                                   "0312345678",
                                   "個室",
                                   "禁煙",
                                   "アレルギー\r\nえび",
                                   "@9AD9@6A4B",
                                   "@9234@6728",
                                   "2024-03-05 09:07:00",
                                   "2024-03-09 18:30:00"}));
}

// An empty key is stored as "@", an empty price as 0, the default persons as 1 and empty texts as
// empty strings. A second insert takes the next RecNo.
TEST_F(RsvEntryDbTest, EmptyTextsAreStoredEmptyAndANumberlessKeyAsAt)
{
    TRsvInput input;
    input.AcptDateTime = QDateTime(QDate(2024, 3, 5), QTime(9, 7));
    input.RsvDateTime = input.AcptDateTime;
    input.Price = "";
    EXPECT_EQ(InsertRsvHis(*dm, input, 1, ""), 1);
    EXPECT_EQ(InsertRsvHis(*dm, input, 1, ""), 2) << "the next record number";
    EXPECT_EQ(row(2), (QStringList{"2",
                                   "1",
                                   "@",
                                   "0",
                                   "0",
                                   "",
                                   "1",
                                   "0",
                                   "0",
                                   "",
                                   "0",
                                   "0",
                                   "",
                                   "",
                                   "",
                                   "",
                                   "",
                                   "",
                                   "",
                                   "",
                                   "2024-03-05 09:07:00",
                                   "2024-03-05 09:07:00"}));
}

// The existing row belongs to customer 2 with its own key. The update must leave RecNo, customer
// and Tel alone and write the other columns from the input.
TEST_F(RsvEntryDbTest, AnUpdateKeepsTheKeyAndTheCustomer)
{
    exec("INSERT INTO CsmMeibo (RecNo) VALUES (2)");
    exec("INSERT INTO RsvHis (RecNo, MeiboRecNo, Tel, AcptDateTime, RsvDateTime) "
         "VALUES (5, 2, '0455556666', '2020-01-01 10:00:00', '2020-01-02 11:00:00')");
    const StoredAndShown s = sampleReservation();
    UpdateRsvHis(*dm, s.input, 5);
    const QStringList values = row(5);
    // 22 is the 20 listed columns plus the two date-times.
    ASSERT_EQ(values.size(), 22);
    EXPECT_EQ(values.mid(0, 3), (QStringList{"5", "2", "0455556666"}));
    EXPECT_EQ(values.mid(3, 3), (QStringList{"1", "1", "歓迎会"}));
    EXPECT_EQ(values.mid(20), (QStringList{"2024-03-05 09:07:00", "2024-03-09 18:30:00"}));
}

} // namespace
