/*
 * Prepares text searches over the postal dictionary: a query is brought to the dictionary's code
 * page 932 forms, the dictionary is opened, and cities and then towns are matched by prefix in
 * either direction. MatchCities() yields each city the text fits, with the part of the text left
 * after the city name. MatchTowns() then filters that city's entries, towns or large businesses,
 * against that rest.
 */
#include "outside/DicData/StandInSupport.h"

#include "platform/Cp932.h"

#include <QString>

QByteArray ComparisonText(const char *text)
{
    // Compatibility forms first (half-width katakana become full-width, voiced marks joined, the
    // ideographic space a blank), then letters, digits and signs to their full-width forms. Blanks
    // between the parts of an address ("東京都 府中市") are no part of a name: they go.
    QString s = Cp932::ToUnicode(QByteArray(text ? text : "")).trimmed().normalized(QString::NormalizationForm_KC);
    s.remove(u' ');
    for (QChar &c : s)
        if (c.unicode() > 0x20 && c.unicode() < 0x7F)
            c = QChar(c.unicode() - 0x21 + 0xFF01);
    return Cp932::FromUnicode(s);
}

std::string WithoutBlanks(std::string_view bytes)
{
    std::string out;
    for (std::size_t pos = 0; pos < bytes.size();) {
        // A lead byte at the very end yields a one-byte substring and pushes pos past the end, so
        // the loop still stops.
        const std::size_t length = Cp932::IsLeadByte(static_cast<unsigned char>(bytes[pos])) ? 2 : 1;
        const std::string_view character = bytes.substr(pos, length);
        if (character != " " && character != std::string_view("\x81\x40", 2))
            out += character;
        pos += length;
    }
    return out;
}

std::int32_t PrepareTextSearch(const char *text, const char *dicFolder, QByteArray &comparison, const PostalDic *&dic)
{
    comparison = ComparisonText(text);
    // A query that is blank after normalisation returns 4, the input-error code, before the file
    // is opened.
    if (comparison.isEmpty())
        return 4;
    dic = PostalDic::open(dicFolder);
    return dic ? 0 : StandInNoData;
}

bool MatchCity(const PostalDic &dic, std::uint32_t index, std::string_view text, std::string_view &rest)
{
    const PostalDicCity &city = dic.city(index);
    const std::string withPref = std::string(FieldView(city.pref)) + std::string(FieldView(city.city));
    const std::string_view name = FieldView(city.city);
    // Checked in order: the text begins with prefecture and city ("東京都府中市本町" leaves "本町"); the
    // text is a beginning of either name, leaving nothing; the text begins with the city alone
    // ("府中市本町" leaves "本町").
    if (StartsWith(text, withPref)) {
        rest = text.substr(withPref.size());
        return true;
    }
    if (StartsWith(withPref, text) || StartsWith(name, text)) {
        rest = {};
        return true;
    }
    if (!name.empty() && StartsWith(text, name)) {
        rest = text.substr(name.size());
        return true;
    }
    return false;
}

std::vector<CityMatch> MatchCities(const PostalDic &dic, std::string_view text)
{
    std::vector<CityMatch> matches;
    // An empty text would be a prefix of every city, so it matches none.
    if (text.empty())
        return matches;
    for (std::uint32_t c = 0; c < dic.cityCount(); ++c) {
        std::string_view rest;
        if (!MatchCity(dic, c, text, rest))
            continue;
        matches.push_back({c, rest});
    }
    return matches;
}

std::vector<std::uint32_t> MatchTowns(const PostalDic &dic, std::uint32_t cityIndex, std::string_view rest, bool large)
{
    std::vector<std::uint32_t> found;
    const PostalDicCity &city = dic.city(cityIndex);
    // This range was checked against the entry count when the file was opened.
    for (std::uint32_t e = city.firstEntry; e < city.firstEntry + city.entryCount; ++e) {
        const PostalDicEntry &entry = dic.entry(e);
        if (dic.isLarge(entry) != large)
            continue;
        if (rest.empty()) {
            found.push_back(e);
            continue;
        }
        const std::string_view name = TownMatchName(dic.text(entry.town));
        bool fits = !name.empty() && (StartsWith(name, rest) || StartsWith(rest, name));
        // A business whose town name does not fit is tried on its town and street together, with
        // blanks removed.
        if (large && !fits) {
            const std::string whole = WithoutBlanks(TownText(dic, entry));
            fits = StartsWith(whole, rest) || StartsWith(rest, whole);
        }
        if (fits)
            found.push_back(e);
    }
    return found;
}
