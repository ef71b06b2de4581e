/*
 * Converts text to and from the CP932 bytes the database stores, and rewrites IBM-extension codes
 * as another code for the same character. The table of those pairs is built on first use. It
 * decodes every IBM code, then scans lead bytes upward from 0x81 and keeps the first other code
 * that decodes to the same character. Encode throws EUnencodableText when the text has no CP932
 * form; otherwise it passes the bytes through ToComparableCodes. Decode converts back unchanged.
 */
#include "common/database/FbText.h"

#include "common/text/StorableText.h"
#include "platform/Cp932.h"

#include <QHash>

namespace {

constexpr unsigned FirstIbmCode = 0xFA40;
constexpr unsigned LastIbmCode = 0xFC4B;

bool IsTrailByte(unsigned b)
{
    // CP932 second bytes run from 0x40 to 0xFC, with 0x7F left out.
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

QString DecodeCode(unsigned code)
{
    // The high byte comes first, so 0xFA40 becomes the bytes 0xFA, 0x40.
    const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    bool ok = false;
    const QString text = Cp932::ToUnicode(bytes, 2, &ok);
    // A code that fails to decode, or decodes to anything but one character, gives an empty
    // string, so both loops skip unassigned codes.
    return ok && text.size() == 1 ? text : QString();
}

// IBM code -> equivalent code with the same character, derived from the code page itself. Going
// up from 0x8140 finds JIS X 0208 before NEC row 13 and NEC row 13 before the NEC-selected rows.
QHash<unsigned, unsigned> BuildEquivalents()
{
    QHash<QString, unsigned> wanted;
    for (unsigned code = FirstIbmCode; code <= LastIbmCode; ++code) {
        if (IsTrailByte(code & 0xFF)) {
            const QString ch = DecodeCode(code);
            if (!ch.isEmpty())
                wanted.insert(ch, code);
        }
    }
    QHash<unsigned, unsigned> equivalents;
    // The scan stops early once every wanted character has an equivalent. It never reaches the IBM
    // rows 0xFA to 0xFC, so no code maps to itself.
    for (unsigned lead = 0x81; lead <= 0xEF && equivalents.size() < wanted.size(); ++lead) {
        if (!Cp932::IsLeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            if (!IsTrailByte(trail))
                continue;
            const unsigned code = lead << 8 | trail;
            const auto found = wanted.constFind(DecodeCode(code));
            // Only the first match in ascending order is kept; a later code for the same character
            // does not replace it.
            if (found != wanted.constEnd() && !equivalents.contains(found.value()))
                equivalents.insert(found.value(), code);
        }
    }
    return equivalents;
}

// Never destroyed: the held calls are stored from an exit handler, which glibc runs after it has
// destroyed the statics made since that handler was registered.
const QHash<unsigned, unsigned> &Equivalents()
{
    static const auto *const table = new QHash<unsigned, unsigned>(BuildEquivalents());
    return *table;
}

} // namespace

EUnencodableText::EUnencodableText(const QString &parameter, const QString &character)
    : FbError(QStringLiteral("パラメータ「%1」にデータベースに保存できない文字が含まれています（%2）")
                  .arg(parameter, character)
                  .toStdString()),
      name(parameter), bad(character)
{}

namespace FbText {

QByteArray ToComparableCodes(QByteArray bytes)
{
    // The index steps by whole characters, so the second byte of a double-byte character is never
    // read as a lead byte.
    for (int i = 0; i < bytes.size(); i += Cp932::CharLength(bytes, i)) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // Only 0xFA to 0xFC can begin an IBM code. A lead byte in the last position has no second
        // byte and is left as it is.
        if (lead < 0xFA || lead > 0xFC || i + 1 >= bytes.size())
            continue;
        const unsigned code = lead << 8 | static_cast<unsigned char>(bytes[i + 1]);
        const auto found = Equivalents().constFind(code);
        // Both forms are two bytes, so the replacement is made in place and the length never
        // changes. A code missing from the table stays as it is.
        if (found != Equivalents().constEnd()) {
            bytes[i] = static_cast<char>(found.value() >> 8);
            bytes[i + 1] = static_cast<char>(found.value() & 0xFF);
        }
    }
    return bytes;
}

QByteArray Encode(const QString &text, const QString &parameter)
{
    bool ok = true;
    QByteArray bytes = Cp932::FromUnicode(text, &ok);
    if (!ok)
        throw EUnencodableText(parameter, FirstUnstorableCharacter(text));
    return ToComparableCodes(std::move(bytes));
}

QString Decode(const char *bytes, qsizetype length)
{
    return Cp932::ToUnicode(bytes, length);
}

} // namespace FbText
