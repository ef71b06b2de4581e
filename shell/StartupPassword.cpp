/*
 * Turns a startup password into a 64-digit hex value and back. Each character is widened to full
 * width, encoded as a two-byte CP932 character and written as four hex digits, trail byte first.
 * Unused slots among the sixteen get a random filler symbol, and the groups are stored in the
 * positions Layout gives. DecodeStartupPassword reverses each step. EncodeStartupPassword accepts
 * only a password that survives that reverse. SamePassword compares a typed password with the
 * decoded one.
 */
#include "shell/StartupPassword.h"

#include "common/text/WidthConversion.h"
#include "platform/Cp932.h"

#include <QRandomGenerator>

#include <algorithm>
#include <array>

namespace {

constexpr int GroupCount = 16;
constexpr int GroupLength = 4;
constexpr int ValueLength = GroupCount * GroupLength;

// Group i of the password lies at position Layout[i] of the value.
constexpr std::array<int, GroupCount> Layout = {11, 4, 14, 1, 8, 15, 2, 9, 6, 13, 0, 7, 12, 3, 10, 5};

// Symbols with no half-width form, so no typed character can turn into one.
const std::array<QChar, 4> Fillers = {QChar(0x25A0), QChar(0x25C6), QChar(0x25B2), QChar(0x2605)}; // ■◆▲★

// True only for a one-character string that is one of the four filler symbols.
bool IsFiller(const QString &text)
{
    return text.size() == 1 && std::find(Fillers.begin(), Fillers.end(), text[0]) != Fillers.end();
}

// Each group gives the character's trail byte first, then its lead byte.
std::optional<QString> DecodeGroup(QStringView group)
{
    bool okTrail = false;
    bool okLead = false;
    // Example: group "6082" reads trail 0x60 and lead 0x82. A value that is not hex, or a lead
    // that is not a CP932 lead byte, rejects the group.
    const uint trail = group.first(2).toUInt(&okTrail, 16);
    const uint lead = group.sliced(2).toUInt(&okLead, 16);
    if (!okTrail || !okLead || !Cp932::IsLeadByte(static_cast<unsigned char>(lead)))
        return std::nullopt;
    QByteArray bytes;
    bytes.append(static_cast<char>(lead));
    bytes.append(static_cast<char>(trail));
    bool ok = false;
    const QString character = Cp932::ToUnicode(bytes, &ok);
    // A pair that does not convert, or converts to more than one UTF-16 unit, fails the whole
    // decode.
    if (!ok || character.size() != 1)
        return std::nullopt;
    return character;
}

QString EncodeGroup(const QByteArray &bytes)
{
    const auto hex = [](char b) { return QStringLiteral("%1").arg(static_cast<uchar>(b), 2, 16, QLatin1Char('0')); };
    // Trail byte first: bytes 0x82, 0x60 give "6082", the order DecodeGroup reads back.
    return (hex(bytes[1]) + hex(bytes[0])).toUpper();
}

} // namespace

QString DecodeStartupPassword(const QString &stored)
{
    // Any length but 64, or any bad group, gives an empty string. Since EncodeStartupPassword
    // never stores an empty password, an empty result means failure.
    if (stored.size() < GroupLength || stored.size() != ValueLength)
        return {};
    QString password;
    for (int i = 0; i < GroupCount; ++i) {
        // Group i is read from slot Layout[i], so group 0 comes from characters 44–47.
        const auto character = DecodeGroup(QStringView(stored).sliced(Layout[i] * GroupLength, GroupLength));
        if (!character)
            return {};
        const QString half = ToHalfWidth(*character);
        // Filler slots are dropped, so a password of n characters comes back from its first n
        // groups.
        if (!IsFiller(half))
            password += half;
    }
    return password;
}

std::optional<QString> EncodeStartupPassword(const QString &password)
{
    if (password.isEmpty() || password.size() > MaxStartupPasswordLength)
        return std::nullopt;
    std::array<QString, GroupCount> groups;
    for (int i = 0; i < GroupCount; ++i) {
        QString character;
        if (i < password.size()) {
            character = ToFullWidth(password.sliced(i, 1));
            // A typed filler symbol would vanish on decode, so it is refused.
            if (IsFiller(password.sliced(i, 1)))
                return std::nullopt;
        } else {
            // The filler is random, so the same password gives a different stored value each time.
            character = Fillers[QRandomGenerator::global()->bounded(static_cast<int>(Fillers.size()))];
        }
        bool ok = false;
        const QByteArray bytes = Cp932::FromUnicode(character, &ok);
        // Characters with no two-byte CP932 form are refused.
        if (!ok || bytes.size() != 2)
            return std::nullopt;
        groups[Layout[i]] = EncodeGroup(bytes);
    }
    QString value;
    for (const QString &group : groups)
        value += group;
    // A character whose half-width form is another one (a typed full-width letter) would not come back.
    if (DecodeStartupPassword(value) != password)
        return std::nullopt;
    return value;
}

// Goes through every position up to the longer length without stopping at the first difference.
// Characters past the end count as 0, and a difference in length alone makes the result false.
bool SamePassword(const QString &typed, const QString &expected)
{
    const qsizetype length = std::max(typed.size(), expected.size());
    unsigned difference = typed.size() == expected.size() ? 0u : 1u;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t a = i < typed.size() ? typed[i].unicode() : 0;
        const char16_t b = i < expected.size() ? expected[i].unicode() : 0;
        difference |= static_cast<unsigned>(a ^ b);
    }
    return difference == 0;
}
