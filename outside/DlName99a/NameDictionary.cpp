#include "outside/DlName99a/NameDictionary.h"

#include "platform/Cp932.h"

#include <QFile>
#include <QHash>

#include <iconv.h>

#include <algorithm>
#include <unordered_map>

namespace {

constexpr int FieldBytes = 12;

constexpr char16_t FirstHiragana = u'ぁ';
constexpr char16_t LastHiragana = u'ゖ';
constexpr char16_t LongMark = u'ー';
constexpr char16_t KatakanaOffset = u'ァ' - u'ぁ';

// Full-width katakana to half-width, built from the half-width block's own compatibility
// forms, so the table cannot drift from Unicode.
const QHash<QChar, QString> &HalfWidthKatakana()
{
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
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        QByteArray out(bytes.size() * 4 + 4, Qt::Uninitialized);
        char *in = const_cast<char *>(bytes.constData());
        std::size_t inLeft = static_cast<std::size_t>(bytes.size());
        char *outPtr = out.data();
        std::size_t outLeft = static_cast<std::size_t>(out.size());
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
    qsizetype end = 0;
    while (end < annotation.size() && annotation[end] != u' ' && annotation[end] != u',' && annotation[end] != u'&')
        ++end;
    const QStringView word = QStringView(annotation).left(end);
    const bool fullName = annotation.startsWith(QStringLiteral("人名,フルネーム"));
    surname = word == u"姓";
    givenName = word == u"名";
    person = word == u"人名" && !fullName;
}

// The length that 99 in 100 of the lengths do not exceed; 0 for none.
qsizetype UsualLongest(std::vector<qsizetype> lengths)
{
    if (lengths.empty())
        return 0;
    const auto at = lengths.begin() + static_cast<std::ptrdiff_t>(((lengths.size() - 1) * 99 + 99) / 100);
    std::nth_element(lengths.begin(), at, lengths.end());
    return *at;
}

} // namespace

QString HiraganaToHalfWidth(const QString &hiragana)
{
    const auto &table = HalfWidthKatakana();
    QString out;
    for (const QChar c : hiragana) {
        if (!IsHiragana(c))
            return {};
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
    QString out = kana.normalized(QString::NormalizationForm_KC);
    for (QChar &c : out)
        if (c >= QChar(char16_t(FirstHiragana + KatakanaOffset)) && c <= QChar(char16_t(LastHiragana + KatakanaOffset)))
            c = QChar(char16_t(c.unicode() - KatakanaOffset));
    return out;
}

bool NameDictionary::load(const QString &path)
{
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
    std::vector<qsizetype> surnameLengths, givenNameLengths;
    std::unordered_map<QString, std::size_t> indexOf;
    EucJpDecoder decoder;
    for (const QByteArray &raw : eucJp.split('\n')) {
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        const QString text = decoder.decode(line);
        const qsizetype blank = text.indexOf(u' ');
        if (blank <= 0 || !text.mid(blank + 1).startsWith(u'/'))
            continue;
        const QString hiragana = text.left(blank);
        const QByteArray halfWidth = Cp932::FromUnicode(HiraganaToHalfWidth(hiragana));
        if (halfWidth.isEmpty() || halfWidth.size() > FieldBytes)
            continue;
        std::vector<NameReading::Name> names;
        for (const QString &candidate : text.mid(blank + 1).split(u'/', Qt::SkipEmptyParts)) {
            const qsizetype semicolon = candidate.indexOf(u';');
            if (semicolon <= 0)
                continue;
            bool surname = false, givenName = false, person = false;
            KindOf(candidate.mid(semicolon + 1), surname, givenName, person);
            if (surname)
                surnameLengths.push_back(hiragana.size());
            if (givenName)
                givenNameLengths.push_back(hiragana.size());
            bool encoded = false;
            const QByteArray name = Cp932::FromUnicode(candidate.left(semicolon), &encoded);
            if ((surname || givenName || person) && encoded && name.size() <= FieldBytes)
                names.push_back({name, surname, givenName, person});
        }
        if (names.empty())
            continue;
        const auto [it, added] = indexOf.try_emplace(hiragana, readings.size());
        if (added)
            readings.push_back({hiragana, halfWidth, {}});
        auto &target = readings[it->second].names;
        target.insert(target.end(), names.begin(), names.end());
    }
    longestSurname = UsualLongest(std::move(surnameLengths));
    longestGivenName = UsualLongest(std::move(givenNameLengths));
}

bool NameDictionary::counts(const NameReading &entry, const NameReading::Name &name, NameKind kind) const
{
    if (name.person)
        return entry.hiragana.size() <= (kind == NameKind::Surname ? longestSurname : longestGivenName);
    return kind == NameKind::Surname ? name.surname : name.givenName;
}

std::vector<std::pair<QByteArray, QByteArray>> NameDictionary::find(const QByteArray &reading, NameKind kind) const
{
    std::vector<std::pair<QByteArray, QByteArray>> found;
    const QString prefix = KanaToHiragana(Cp932::ToUnicode(reading));
    if (prefix.isEmpty())
        return found;
    for (const NameReading &entry : readings) {
        if (!entry.hiragana.startsWith(prefix))
            continue;
        for (const NameReading::Name &name : entry.names)
            if (counts(entry, name, kind))
                found.emplace_back(entry.halfWidth, name.text);
    }
    return found;
}
