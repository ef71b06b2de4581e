/*
 * Reads a person-name dictionary in EUC-JP into readings that carry their CP932 names, and looks
 * candidates up by the start of a reading. parse works in two passes. The first decodes each line
 * with iconv, splits the reading from its slash-separated candidates, tags each candidate by its
 * annotation and gathers the surnames and given names by their text. The second drops full names
 * tagged only as a person's name, names over FieldBytes and readings without a half-width form,
 * then groups the rest by reading in file order. find turns the query into hiragana and returns
 * the names of every reading that begins with it and counts as the asked kind.
 */
#include "outside/DlName99a/NameDictionary.h"

#include "platform/Cp932.h"

#include <QFile>
#include <QHash>

#include <iconv.h>

#include <algorithm>
#include <unordered_map>

namespace {

// The CP932 byte limit for both a name and a half-width reading; parse drops anything longer.
constexpr int FieldBytes = 12;

constexpr char16_t FirstHiragana = u'ぁ';
constexpr char16_t LastHiragana = u'ゖ';
constexpr char16_t LongMark = u'ー';
// The fixed distance between a hiragana and its katakana in Unicode, used in both directions.
constexpr char16_t KatakanaOffset = u'ァ' - u'ぁ';

// Full-width katakana to half-width, built from the half-width block's own compatibility
// forms, so the table cannot drift from Unicode.
const QHash<QChar, QString> &HalfWidthKatakana()
{
    // Built once on the first call. Each half-width character from ｦ to ﾝ is normalized alone and
    // with each sound mark, and only results of a single character are kept. ｶﾞ gives ガ and is
    // kept; a pair that composes to no precomposed katakana gives two characters and is skipped.
    // The plain form is tried first, so it wins any clash.
    static const QHash<QChar, QString> table = [] {
        QHash<QChar, QString> map;
        const auto add = [&map](const QString &half) {
            const QString full = half.normalized(QString::NormalizationForm_KC);
            if (full.size() == 1 && !map.contains(full[0]))
                map.insert(full[0], half);
        };
        for (char16_t c = u'ｦ'; c <= u'ﾝ'; ++c) {
            add(QString(QChar(c)));
            add(QString(QChar(c)) + u'ﾞ');
            add(QString(QChar(c)) + u'ﾟ');
        }
        return map;
    }();
    return table;
}

bool IsHiragana(QChar c)
{
    return (c >= QChar(FirstHiragana) && c <= QChar(LastHiragana)) || c == QChar(LongMark);
}

// EUC-JP to UTF-16, or a null string when the bytes are not valid EUC-JP.
class EucJpDecoder
{
public:
    // When iconv_open fails, cd is (iconv_t)-1 and every decode returns a null string.
    EucJpDecoder() : cd(iconv_open("UTF-16LE", "EUC-JP")) {}
    ~EucJpDecoder()
    {
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
    }
    EucJpDecoder(const EucJpDecoder &) = delete;
    EucJpDecoder &operator=(const EucJpDecoder &) = delete;

    QString decode(const QByteArray &bytes)
    {
        if (cd == reinterpret_cast<iconv_t>(-1))
            return {};
        // Resets the shift state, so that a line that failed earlier cannot affect the next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // Each input byte yields at most four UTF-16LE bytes, so this buffer cannot run short.
        QByteArray out(bytes.size() * 4 + 4, Qt::Uninitialized);
        char *in = const_cast<char *>(bytes.constData());
        std::size_t inLeft = static_cast<std::size_t>(bytes.size());
        char *outPtr = out.data();
        std::size_t outLeft = static_cast<std::size_t>(out.size());
        // An invalid or truncated sequence discards the whole line: a null result has no blank, so
        // parse skips it.
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
            return {};
        const auto written = static_cast<qsizetype>(out.size() - static_cast<qsizetype>(outLeft));
        return QString(reinterpret_cast<const QChar *>(out.constData()), written / 2);
    }

private:
    iconv_t cd;
};

// The kind an annotation gives: its first word up to a blank, "," or "&".
void KindOf(const QString &annotation, bool &surname, bool &givenName, bool &person)
{
    // The word ends at the first blank, comma or ampersand. "名&姓" therefore counts only as a given
    // name.
    qsizetype end = 0;
    while (end < annotation.size() && annotation[end] != u' ' && annotation[end] != u',' && annotation[end] != u'&')
        ++end;
    const QStringView word = QStringView(annotation).left(end);
    // The whole annotation is checked here, because its first word alone ("人名") cannot tell a full
    // name apart.
    const bool fullName = annotation.startsWith(QStringLiteral("人名,フルネーム"));
    surname = word == u"姓";
    givenName = word == u"名";
    person = word == u"人名" && !fullName;
}

bool HasKanji(QStringView text)
{
    // Counts CJK unified ideographs, extension A and the iteration mark 々.
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c >= QChar(u'\u4e00') && c <= QChar(u'\u9fff')) || (c >= QChar(u'\u3400') && c <= QChar(u'\u4dbf')) ||
               c == QChar(u'々');
    });
}

// Readings of names by their text.
using ReadingsOf = QHash<QString, QStringList>;

// Whether a name tagged only as a person's name is a full name: it begins with a surname of the
// dictionary (two characters or more, with a kanji, its reading beginning the entry's reading) and
// goes on with a given name of the dictionary or with two characters or more of its own.
// Surnames built of two surnames (小野里, 八木沼) go on with one character, which is no given name.
bool IsFullName(const QString &reading, const QString &name, const ReadingsOf &surnames, const ReadingsOf &givenNames)
{
    // The head takes two characters or more, and the tail at least one. For 山田太郎 read やまだたろう, the
    // split at 2 finds the surname 山田 (やまだ); the tail 太郎 reads たろう, and it passes as a given name
    // or by length.
    for (qsizetype split = 2; split < name.size(); ++split) {
        const QString head = name.left(split);
        if (!HasKanji(head))
            continue;
        const QString tail = name.mid(split);
        for (const QString &headReading : surnames.value(head)) {
            // The head's reading must be strictly shorter than the full reading, so the tail
            // always has a reading of its own.
            if (headReading.size() >= reading.size() || !reading.startsWith(headReading))
                continue;
            const QString tailReading = reading.mid(headReading.size());
            if (givenNames.value(tail).contains(tailReading) || (tail.size() >= 2 && tailReading.size() >= 2))
                return true;
        }
    }
    return false;
}

struct ParsedName
{
    qsizetype reading; // index into the readings
    QString text;
    bool surname, givenName, person;
};

} // namespace

QString HiraganaToHalfWidth(const QString &hiragana)
{
    const auto &table = HalfWidthKatakana();
    QString out;
    for (const QChar c : hiragana) {
        if (!IsHiragana(c))
            return {};
        // The long mark has no hiragana counterpart and is looked up as it stands. Half-width ｰ
        // lies in the table's range and maps back to it.
        const QChar katakana = c == QChar(LongMark) ? c : QChar(char16_t(c.unicode() + KatakanaOffset));
        const auto it = table.constFind(katakana);
        if (it == table.cend())
            return {};
        out += *it;
    }
    return out;
}

QString KanaToHiragana(const QString &kana)
{
    // NFKC first turns half-width katakana into full-width with the sound marks composed (ｶﾞ to
    // ガ). The shift then turns ガ into が.
    QString out = kana.normalized(QString::NormalizationForm_KC);
    for (QChar &c : out)
        if (c >= QChar(char16_t(FirstHiragana + KatakanaOffset)) && c <= QChar(char16_t(LastHiragana + KatakanaOffset)))
            c = QChar(char16_t(c.unicode() - KatakanaOffset));
    return out;
}

bool NameDictionary::load(const QString &path)
{
    // Cleared before the open, so a failed load leaves the dictionary empty rather than holding
    // old readings.
    readings.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    parse(file.readAll());
    return true;
}

void NameDictionary::parse(const QByteArray &eucJp)
{
    readings.clear();
    std::vector<QString> hiraganaOf;
    std::vector<ParsedName> parsed;
    ReadingsOf surnames, givenNames;
    std::unordered_map<QString, std::size_t> indexOf;
    EucJpDecoder decoder;
    for (const QByteArray &raw : eucJp.split('\n')) {
        // Drops a trailing carriage return, so files with CRLF line ends parse like LF files.
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        const QString text = decoder.decode(line);
        const qsizetype blank = text.indexOf(u' ');
        // A usable line has a reading of at least one character before the first blank, and a list
        // that starts with a slash.
        if (blank <= 0 || !text.mid(blank + 1).startsWith(u'/'))
            continue;
        const QString hiragana = text.left(blank);
        // Gives each distinct reading one index in the order it is first seen; repeated lines of
        // the same reading share that index.
        const auto [it, added] = indexOf.try_emplace(hiragana, hiraganaOf.size());
        if (added)
            hiraganaOf.push_back(hiragana);
        for (const QString &candidate : text.mid(blank + 1).split(u'/', Qt::SkipEmptyParts)) {
            const qsizetype semicolon = candidate.indexOf(u';');
            // A candidate without ";annotation" carries no kind, so it is never offered.
            if (semicolon <= 0)
                continue;
            ParsedName name{qsizetype(it->second), candidate.left(semicolon), false, false, false};
            KindOf(candidate.mid(semicolon + 1), name.surname, name.givenName, name.person);
            // Names tagged only as a person's name also count as surnames here, so that IsFullName
            // can use them as heads.
            if (name.surname || name.person)
                surnames[name.text].append(hiragana);
            if (name.givenName)
                givenNames[name.text].append(hiragana);
            if (name.surname || name.givenName || name.person)
                parsed.push_back(std::move(name));
        }
    }

    // Readings in file order, each with the names it can offer.
    std::vector<qsizetype> readingAt(hiraganaOf.size(), -1);
    for (const ParsedName &name : parsed) {
        const QString &hiragana = hiraganaOf[std::size_t(name.reading)];
        // Needs the surname and given-name tables complete, which is why this runs after the whole
        // file is read.
        if (name.person && IsFullName(hiragana, name.text, surnames, givenNames))
            continue;
        bool encoded = false;
        const QByteArray text = Cp932::FromUnicode(name.text, &encoded);
        if (!encoded || text.size() > FieldBytes)
            continue;
        // The reading's position in readings stays -1 until its first kept name arrives, so a
        // reading whose names are all dropped never appears.
        qsizetype &at = readingAt[std::size_t(name.reading)];
        if (at < 0) {
            const QByteArray halfWidth = Cp932::FromUnicode(HiraganaToHalfWidth(hiragana));
            // A reading with anything other than hiragana and the long mark converts to nothing,
            // and its names are dropped.
            if (halfWidth.isEmpty() || halfWidth.size() > FieldBytes)
                continue;
            at = qsizetype(readings.size());
            readings.push_back({hiragana, halfWidth, {}});
        }
        readings[std::size_t(at)].names.push_back({text, name.surname, name.givenName, name.person});
    }
}

bool NameDictionary::counts(const NameReading::Name &name, NameKind kind)
{
    return name.person || (kind == NameKind::Surname ? name.surname : name.givenName);
}

std::vector<std::pair<QByteArray, QByteArray>> NameDictionary::find(const QByteArray &reading, NameKind kind) const
{
    std::vector<std::pair<QByteArray, QByteArray>> found;
    // Each kept reading holds only hiragana and the long mark, so a query with any other character
    // matches nothing.
    const QString prefix = KanaToHiragana(Cp932::ToUnicode(reading));
    if (prefix.isEmpty())
        return found;
    // A linear scan over the readings, so the results come grouped by reading in file order.
    for (const NameReading &entry : readings) {
        if (!entry.hiragana.startsWith(prefix))
            continue;
        for (const NameReading::Name &name : entry.names)
            if (counts(name, kind))
                found.emplace_back(entry.halfWidth, name.text);
    }
    return found;
}
