/*
 * Turns the jpostal JSONP files into PostalSourceEntry values, and those into the bytes that
 * PostalDic maps. ReadPostalSource() unwraps each file's JSONP call and keeps arrays whose first
 * value is an underscore and seven digits, writing names full-width and readings with full-size
 * kana. BuildPostalDic() drops entries of unknown prefectures and word-for-word repeats, and
 * groups the rest by prefecture and city name. It then numbers the cities and writes the city and
 * entry tables, a postal index and a shared string pool behind a header whose offsets come from
 * the table sizes.
 */
#include "outside/DicData/PostalDicWriter.h"

#include "common/text/Prefectures.h"
#include "outside/DicData/PostalDic.h"
#include "platform/Cp932.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

namespace {

// Small kana written full-size, as the dictionaries write readings ("ﾄｳｷﾖｳﾄ").
QString FullSizeReading(QString text)
{
    static const QString small = QStringLiteral("ｧｨｩｪｫｬｭｮｯ");
    static const QString full = QStringLiteral("ｱｲｳｴｵﾔﾕﾖﾂ");
    for (QChar &c : text) {
        // Each small kana maps to the full-size one at the same position of the other string, e.g.
        // ｬ becomes ﾔ.
        const auto i = small.indexOf(c);
        if (i >= 0)
            c = full[i];
    }
    return text;
}

// Letters, digits and signs full-width, as the dictionaries write names.
QString FullWidthName(QString text)
{
    for (QChar &c : text) {
        if (c == u' ')
            c = u'\u3000';
        else if (c.unicode() > 0x20 && c.unicode() < 0x7F)
            c = QChar(c.unicode() - 0x21 + 0xFF01);
    }
    return text;
}

std::uint32_t Coordinate(const QJsonValue &value)
{
    const double number = value.isString() ? value.toString().toDouble() : value.toDouble();
    return number > 0 && number < 4294967295.0 ? static_cast<std::uint32_t>(number) : 0;
}

template <std::size_t N>
void PutField(char (&field)[N], const QString &text)
{
    const QByteArray bytes = Cp932::Cut(Cp932::FromUnicode(text), static_cast<int>(N - 1));
    // Callers value-initialise their records, so the bytes past the copied text stay zero and
    // terminate the field.
    std::memcpy(field, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

class StringPool
{
public:
    // The leading zero makes offset 0 the empty text, which add() returns for every empty input.
    StringPool() { pool.append('\0'); }
    std::uint32_t add(const QString &text)
    {
        if (text.isEmpty())
            return 0;
        const auto it = offsets.constFind(text);
        if (it != offsets.constEnd())
            return *it;
        const auto offset = static_cast<std::uint32_t>(pool.size());
        pool.append(Cp932::FromUnicode(text));
        pool.append('\0');
        offsets.insert(text, offset);
        return offset;
    }
    const QByteArray &bytes() const { return pool; }

private:
    QByteArray pool;
    QHash<QString, std::uint32_t> offsets;
};

template <class T>
void Append(QByteArray &out, const T &value)
{
    // Copies the value's bytes as they lie in memory, so the file takes the host's byte order; the
    // packed structs have no padding to copy.
    out.append(reinterpret_cast<const char *>(&value), sizeof value);
}

} // namespace

bool ReadPostalSource(const QString &folder, QList<PostalSourceEntry> &entries, QString &error)
{
    const QDir dir(folder + QStringLiteral("/json"));
    // Files are read in name order, so entries keep the package's order, which in turn decides how
    // cities are numbered.
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        error = QStringLiteral("no json/*.json in %1").arg(folder);
        return false;
    }
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("cannot read %1").arg(file.fileName());
            return false;
        }
        QByteArray text = file.readAll();
        // JSONP: the array between the call's parentheses.
        const auto open = text.indexOf('(');
        const auto close = text.lastIndexOf(')');
        if (open < 0 || close < open) {
            error = QStringLiteral("%1 is not a JSONP call").arg(file.fileName());
            return false;
        }
        QJsonParseError parse{};
        const QJsonDocument document = QJsonDocument::fromJson(text.mid(open + 1, close - open - 1), &parse);
        // On an error return, the entries of earlier files have already been appended to the list.
        if (!document.isArray()) {
            error = QStringLiteral("%1: %2").arg(file.fileName(), parse.errorString());
            return false;
        }
        for (const QJsonValue &value : document.array()) {
            const QJsonArray a = value.toArray();
            if (a.size() < 9)
                continue;
            const QString code = a[0].toString();
            // Only an underscore and seven digits pass, e.g. "_1000001" becomes "1000001"; shorter
            // rows and other codes are skipped.
            if (code.size() != 8 || !code.startsWith(u'_'))
                continue;
            bool digits = true;
            for (QChar c : code.mid(1))
                digits = digits && c >= u'0' && c <= u'9';
            if (!digits)
                continue;
            PostalSourceEntry entry;
            entry.code = code.mid(1);
            entry.pref = FullWidthName(a[1].toString());
            entry.city = FullWidthName(a[2].toString());
            entry.town = FullWidthName(a[3].toString());
            entry.street = FullWidthName(a[4].toString());
            entry.name = FullWidthName(a[5].toString());
            entry.prefKana = FullSizeReading(a[6].toString());
            entry.cityKana = FullSizeReading(a[7].toString());
            entry.townKana = FullSizeReading(a[8].toString());
            if (a.size() >= 11) {
                entry.latitude = Coordinate(a[9]);
                entry.longitude = Coordinate(a[10]);
            }
            entries.append(entry);
        }
    }
    return true;
}

QByteArray BuildPostalDic(const QList<PostalSourceEntry> &source)
{
    // Cities in order of first appearance within their prefecture; entries in order within their city.
    struct CityBuild
    {
        QString jis;
        const PostalSourceEntry *first = nullptr;
        QList<const PostalSourceEntry *> entries;
    };
    // Keyed by prefecture and city name, so same-named cities of different prefectures stay apart;
    // std::map keeps each CityBuild's address fixed for the pointers taken below.
    std::map<std::pair<QString, QString>, CityBuild> cityByName;
    int cityNumbers[PrefectureCount + 1] = {};
    QList<const PostalSourceEntry *> seen;
    std::set<std::tuple<QString, QString, QString, QString, QString, QString, QString>> unique;
    for (const PostalSourceEntry &entry : source) {
        const auto pref = std::find(PrefectureNames.begin(), PrefectureNames.end(), entry.pref);
        if (pref == PrefectureNames.end())
            continue;
        // The key leaves out the prefecture and city readings and the coordinates, so rows
        // differing only there count once, and the first is kept.
        if (!unique.insert({entry.code, entry.pref, entry.city, entry.town, entry.street, entry.name, entry.townKana})
                 .second)
            continue;
        CityBuild &city = cityByName[{entry.pref, entry.city}];
        if (!city.first) {
            const int prefNumber = static_cast<int>(pref - PrefectureNames.begin()) + 1;
            city.first = &entry;
            // A new city takes its prefecture's next number: the third new city seen in prefecture
            // 13 becomes "13003".
            city.jis = QStringLiteral("%1%2")
                           .arg(prefNumber, 2, 10, QLatin1Char('0'))
                           .arg(++cityNumbers[prefNumber], 3, 10, QLatin1Char('0'));
        }
        city.entries.append(&entry);
    }
    std::vector<const CityBuild *> cities;
    for (const auto &[name, city] : cityByName)
        cities.push_back(&city);
    // Sorting by JIS code gives the order that findCity()'s binary search expects; the zero
    // padding makes text order equal numeric order.
    std::sort(cities.begin(), cities.end(), [](const CityBuild *a, const CityBuild *b) { return a->jis < b->jis; });

    StringPool strings;
    QByteArray cityBytes, entryBytes;
    std::vector<std::pair<QString, std::uint32_t>> postal;
    std::uint32_t entryIndex = 0;
    // Entries are written city by city in this order, so each city's entries are contiguous from
    // firstEntry, and entry.city holds the city's sorted position.
    for (std::uint32_t c = 0; c < cities.size(); ++c) {
        const CityBuild &build = *cities[c];
        PostalDicCity city{};
        PutField(city.jis, build.jis);
        PutField(city.prefKana, build.first->prefKana);
        PutField(city.pref, build.first->pref);
        PutField(city.cityKana, build.first->cityKana);
        PutField(city.city, build.first->city);
        city.firstEntry = entryIndex;
        city.entryCount = static_cast<std::uint32_t>(build.entries.size());
        for (const PostalSourceEntry *e : build.entries) {
            PostalDicEntry entry{};
            PutField(entry.postCode, e->code);
            entry.city = c;
            entry.townKana = strings.add(e->townKana);
            entry.town = strings.add(e->town);
            entry.street = strings.add(e->street);
            entry.name = strings.add(e->name);
            entry.latitude = e->latitude;
            entry.longitude = e->longitude;
            // Same test as PostalDic::isLarge(): an entry with a street or a name counts as a
            // large business.
            if (entry.street != 0 || entry.name != 0)
                ++city.largeCount;
            else
                ++city.townCount;
            Append(entryBytes, entry);
            postal.emplace_back(e->code, entryIndex++);
        }
        Append(cityBytes, city);
    }
    // stable_sort keeps entries with equal codes in entry-index order.
    std::stable_sort(postal.begin(), postal.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QByteArray indexBytes;
    for (const auto &p : postal)
        Append(indexBytes, p.second);

    PostalDicHeader header{};
    std::memcpy(header.magic, PostalDicMagic, sizeof header.magic);
    header.cityCount = static_cast<std::uint32_t>(cities.size());
    header.entryCount = entryIndex;
    // The tables follow each other without gaps; with 2 cities, for example, the entries start at
    // 36 + 2 × 126 = 288.
    header.cityOffset = sizeof header;
    header.entryOffset = header.cityOffset + static_cast<std::uint32_t>(cityBytes.size());
    header.postalIndexOffset = header.entryOffset + static_cast<std::uint32_t>(entryBytes.size());
    header.stringsOffset = header.postalIndexOffset + static_cast<std::uint32_t>(indexBytes.size());
    header.stringsSize = static_cast<std::uint32_t>(strings.bytes().size());
    QByteArray out;
    Append(out, header);
    out += cityBytes + entryBytes + indexBytes + strings.bytes();
    return out;
}
