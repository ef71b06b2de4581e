/*
 * Builds the record the search dialog hands back from each kind of dictionary answer, and holds
 * the rules its town lists filter and group readings by. TShortString keeps text as code page 932
 * bytes behind a length byte. TelBookResult, KykbnResult and DicAdrsResult read the dictionary
 * fields through DicFieldText and store them in those strings. KanaRowPasses and ReadingGroup look
 * only at a reading's first character.
 */
#include "dictionary/DicSchResult.h"

#include "common/text/Prefectures.h"
#include "dictionary/DicAdrsRec.h"
#include "dictionary/DicSearchBase.h"
#include "platform/Cp932.h"

#include <cstring>

template <int N>
void TShortString<N>::Set(const QString &text)
{
    const QByteArray bytes = Cp932::Cut(Cp932::FromUnicode(text), N);
    // Zeroing first leaves no bytes of an earlier, longer text after the new one.
    std::memset(Bytes, 0, N);
    std::memcpy(Bytes, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    Length = static_cast<std::uint8_t>(bytes.size());
}

template <int N>
QString TShortString<N>::Text() const
{
    // qMin keeps a Length byte greater than N from reading past Bytes.
    return Cp932::ToUnicode(Bytes, qMin<int>(Length, N));
}

// The member bodies are defined only here, so each width TDicSchResult uses is instantiated here;
// a TShortString of any other width would not link.
template struct TShortString<5>;
template struct TShortString<6>;
template struct TShortString<8>;
template struct TShortString<13>;
template struct TShortString<32>;
template struct TShortString<80>;
template struct TShortString<112>;
template struct TShortString<152>;

namespace {

QString CorporateForm(QChar digit)
{
    static const QString forms[] = {QStringLiteral("（株）"), QStringLiteral("（有）"), QStringLiteral("（資）"),
                                    QStringLiteral("（名）"), QStringLiteral("（相）"), QStringLiteral("（財）"),
                                    QStringLiteral("（社）")};
    // Digits '1' to '7' pick the forms in order; any other character, '0' among them, gives no
    // form.
    const int index = digit.unicode() - u'1';
    return index >= 0 && index < 7 ? forms[index] : QString();
}

} // namespace

TDicSchResult TelBookResult(const TTelBookRec &entry)
{
    TDicSchResult result;
    const QString kind = DicFieldText(entry.CorpKind);
    // Only an empty kind marks a person; "00" counts as a company, though it adds no form below.
    result.Personal = kind.isEmpty() ? 1 : 0;
    result.Tel.Set(DicFieldText(entry.Tel));
    result.Pos.Set(FormatPostCode(DicFieldText(entry.PostCode)));
    QString prefecture;
    QString city;
    SplitPrefecture(DicFieldText(entry.Address1), prefecture, city);
    result.Tdfkn.Set(prefecture);
    result.Adrs1.Set(city);
    result.Adrs2.Set(DicFieldText(entry.Address2) + DicFieldText(entry.Address3));
    const QString code = DicFieldText(entry.Code);
    // The first five characters of the code go to the JIS code and the next six to the town code,
    // the widths of those two fields.
    result.JisCode.Set(code.mid(0, 5));
    result.TownCode.Set(code.mid(5, 6));
    QString name = DicFieldText(entry.Name);
    if (kind.size() >= 2 && kind != QStringLiteral("00")) {
        const QString form = CorporateForm(kind.at(1));
        // For example, kind "02" picks the second form, "（有）", and its leading '0' puts that form
        // before the name.
        name = kind.at(0) == u'0' ? form + name : name + form;
    }
    result.Name.Set(name); // cut to 112 bytes on a character boundary
    result.Kana.Set(DicFieldText(entry.Kana));
    result.Latitude = DlmtadCoordinateToMs(entry.Latitude);
    result.Longitude = DlmtadCoordinateToMs(entry.Longitude);
    return result;
}

namespace {

// The address part both dictionary records share.
template <class Rec>
void SetAddress(TDicSchResult &result, const Rec &address)
{
    // Only the fields both record types share are set here; Personal, Tel, Name and Kana are left
    // to the caller.
    result.Pos.Set(DicFieldText(address.PostCode));
    result.Tdfkn.Set(DicFieldText(address.Pref));
    result.Adrs1.Set(DicFieldText(address.City));
    result.Adrs2.Set(DicFieldText(address.Town));
    result.JisCode.Set(DicFieldText(address.JisCode));
    result.TownCode.Set(DicFieldText(address.TownCode));
    result.Latitude = address.Latitude;
    result.Longitude = address.Longitude;
}

} // namespace

TDicSchResult KykbnResult(const TKykbnAdrsRec &address)
{
    TDicSchResult result;
    result.Personal = 1;
    result.Tel.Set(DicFieldText(address.Tel));
    SetAddress(result, address);
    return result;
}

TDicSchResult DicAdrsResult(const TDicAdrsRec &address)
{
    TDicSchResult result;
    SetAddress(result, address);
    const QString name = DicFieldText(address.LargeName);
    result.Name.Set(name);
    result.Kana.Set(DicFieldText(address.LargeKana));
    result.Personal = name.isEmpty() ? 1 : 0;
    return result;
}

const QStringList KanaRows{QStringLiteral("すべて"), QStringLiteral("あ行"), QStringLiteral("か行"),
                           QStringLiteral("さ行"),   QStringLiteral("た行"), QStringLiteral("な行"),
                           QStringLiteral("は行"),   QStringLiteral("ま行"), QStringLiteral("や行"),
                           QStringLiteral("ら行"),   QStringLiteral("わ行")};

bool KanaRowPasses(int row, const QByteArray &reading)
{
    // Row 0 passes even an empty reading, before the check below turns empty readings away.
    if (row == 0)
        return true;
    // First and last byte of rows 1 to 10 (ｱ-ｵ, ｶ-ｺ, ... ﾜ).
    static constexpr unsigned char ranges[10][2] = {{0xB1, 0xB5}, {0xB6, 0xBA}, {0xBB, 0xBF}, {0xC0, 0xC4},
                                                    {0xC5, 0xC9}, {0xCA, 0xCE}, {0xCF, 0xD3}, {0xD4, 0xD6},
                                                    {0xD7, 0xDB}, {0xDC, 0xDC}};
    if (row < 1 || row > 10 || reading.isEmpty())
        return false;
    const auto first = static_cast<unsigned char>(reading.at(0));
    // Only the first byte is compared, against the inclusive bounds of the row's range.
    return first >= ranges[row - 1][0] && first <= ranges[row - 1][1];
}

QString ReadingGroup(const QString &reading)
{
    static const QString halfWidth = QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝ");
    static const QString hiragana =
        QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん");
    if (reading.isEmpty())
        return QString();
    // The two strings line up position by position, so the half-width character's index picks its
    // hiragana. A voiced reading such as "ﾀﾞ" matches by its base "ﾀ" and gives "た".
    const qsizetype at = halfWidth.indexOf(reading.at(0));
    return at >= 0 ? QString(hiragana.at(at)) : QString(reading.at(0));
}
