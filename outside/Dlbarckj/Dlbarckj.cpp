// Dlbarckj.so: the customer-barcode library. CreateAdrsBar splits the address at the end of its town
// (the postal code's towns in the postal dictionary), takes the address number from the rest and
// writes the barcode as a one-bit bitmap file. 0 written; 4 bad arguments; 5 no dictionary; 8 the code
// is unknown, only a representative one, or no town of it begins the address; 6 the file could not
// be written.
#include "outside/DicData/StandInFields.h"
#include "outside/Dlbarckj/CustomerBarcode.h"
#include "platform/Cp932.h"

#include <QString>

#include <cstdint>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

QString Unicode(std::string_view bytes)
{
    return Cp932::ToUnicode(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Seven ASCII digits from a postal code written with or without its hyphen, half- or full-width.
std::string PostCodeDigits(const char *postCode)
{
    std::string digits;
    for (const QChar qc : Cp932::ToUnicode(QByteArray(postCode))) {
        char16_t c = qc.unicode();
        if (c >= 0xFF10 && c <= 0xFF19)
            c = static_cast<char16_t>(c - 0xFEE0);
        if (c >= u'0' && c <= u'9')
            digits += static_cast<char>(c);
        else if (c != u'-' && c != 0xFF0D && c != u' ' && c != 0x3000)
            return {};
    }
    return digits.size() == 7 ? digits : std::string();
}

// A character as the dictionary writes names: ASCII letters, digits and signs full-width.
char16_t FullWidth(char16_t c)
{
    return c > 0x20 && c < 0x7F ? static_cast<char16_t>(c + 0xFEE0) : c;
}

bool IsBlank(char16_t c)
{
    return c == u' ' || c == 0x3000;
}

// The length of the address that the name takes, blanks between its parts passed over; -1 when the
// address does not begin with it.
qsizetype MatchedLength(const QString &address, const QString &name)
{
    qsizetype at = 0;
    for (const QChar n : name) {
        while (at < address.size() && IsBlank(address[at].unicode()))
            ++at;
        if (at == address.size() || FullWidth(address[at].unicode()) != FullWidth(n.unicode()))
            return -1;
        ++at;
    }
    return at;
}

bool WriteNewFile(const char *path, const std::string &bytes)
{
    // Never through a link that someone placed at the name.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ::close(fd);
            ::unlink(path);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        ::unlink(path);
        return false;
    }
    return true;
}

// The 20 data symbols for the code and address; empty with the code in `code` when there are none.
std::string Symbols(const PostalDic &dic, const std::string &postCode, const QString &address, std::int32_t &code)
{
    const auto [first, last] = dic.postalRange(postCode);
    qsizetype best = -1;
    for (std::uint32_t p = first; p < last; ++p) {
        const std::uint32_t e = dic.postalOrder(p);
        if (e >= dic.entryCount())
            continue;
        const PostalDicEntry &entry = dic.entry(e);
        if (dic.isLarge(entry))
            return LargeBusinessSymbols(postCode);
        const std::string_view town = TownMatchName(dic.text(entry.town));
        const int cityIndex = dic.entryCity(e);
        if (town.empty() || cityIndex < 0)
            continue; // the code's representative entry
        const PostalDicCity &city = dic.city(static_cast<std::uint32_t>(cityIndex));
        const QString name = Unicode(FieldView(city.pref)) + Unicode(FieldView(city.city)) + Unicode(town);
        best = std::max(best, MatchedLength(address, name));
    }
    if (best < 0) {
        code = 8;
        return {};
    }
    return BarcodeSymbols(postCode, AddressNumber(address.mid(best)));
}

} // namespace

extern "C" {

std::int32_t CreateAdrsBar(const char *postCode, const char *address, std::int32_t direction, char * /*work*/,
                           const char * /*programFolder*/, const char *dicFolder, const char *outputFile)
{
    if (!postCode || !address || !dicFolder || !outputFile || *outputFile == '\0' || (direction != 0 && direction != 1))
        return 4;
    const std::string digits = PostCodeDigits(postCode);
    if (digits.empty())
        return 4;
    const PostalDic *dic = PostalDic::open(dicFolder);
    if (!dic)
        return StandInNoData;
    std::int32_t code = 0;
    const std::string symbols = Symbols(*dic, digits, Cp932::ToUnicode(QByteArray(address)), code);
    if (symbols.empty())
        return code != 0 ? code : 8;
    const std::vector<BarKind> bars = BarcodeBars(symbols);
    if (bars.size() != BarcodeBarCount)
        return 4;
    return WriteNewFile(outputFile, BarcodeBitmapFile(bars, direction == 1)) ? 0 : 6;
}

} // extern "C"
