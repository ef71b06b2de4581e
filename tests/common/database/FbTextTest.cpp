// Text for the engine: IBM-extension codes become their NEC or JIS equivalents, nothing else changes.
#include "common/database/FbText.h"
#include "platform/Cp932.h"

#include <gtest/gtest.h>

namespace {

QByteArray code(unsigned c)
{
    return QByteArray(1, char(c >> 8)) + char(c & 0xFF);
}

TEST(FbText, EveryIbmExtensionCodeBecomesACodeWithTheSameCharacter)
{
    int ibmCodes = 0;
    for (unsigned c = 0xFA40; c <= 0xFC4B; ++c) {
        bool ok = false;
        const QString ch = Cp932::ToUnicode(code(c), &ok);
        if (!ok)
            continue;
        ++ibmCodes;
        const QByteArray mapped = FbText::ToComparableCodes(code(c));
        ASSERT_EQ(mapped.size(), 2) << std::hex << c;
        const auto lead = static_cast<unsigned char>(mapped[0]);
        EXPECT_TRUE(lead < 0xFA) << std::hex << c;
        EXPECT_EQ(Cp932::ToUnicode(mapped), ch) << std::hex << c;
    }
    EXPECT_EQ(ibmCodes, 388);
}

TEST(FbText, KnownCharactersTakeTheirEquivalents)
{
    const struct
    {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("髙"), code(0xEEE0)}, // FBFC -> NEC-selected row
        {QStringLiteral("﨑"), code(0xED95)}, // FAB1
        {QStringLiteral("ⅰ"), code(0xEEEF)},  // FA40
        {QStringLiteral("Ⅰ"), code(0x8754)},  // FA4A -> NEC row 13
        {QStringLiteral("∵"), code(0x81E6)},  // FA5B -> JIS X 0208
        {QStringLiteral("①㈱"), code(0x8740) + code(0x878A)},
        {QStringLiteral("Tel 03-1234"), QByteArray("Tel 03-1234")},
        {QStringLiteral("山田ｱ～"), Cp932::FromUnicode(QStringLiteral("山田ｱ～"))},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FbText::Encode(c.text), c.bytes) << c.text.toStdString();
        EXPECT_EQ(FbText::Decode(c.bytes.constData(), c.bytes.size()), c.text);
    }
}

TEST(FbText, WalksByCharacterNotByByte)
{
    // 0x81 0xFA is one character; the 0x40 after it is "@", not the tail of an IBM code.
    const QByteArray bytes = QByteArray("\x81\xFA\x40", 3);
    EXPECT_EQ(FbText::ToComparableCodes(bytes), bytes);
    // A lone lead byte at the end stays as it is.
    EXPECT_EQ(FbText::ToComparableCodes(QByteArray("a\xFB", 2)), QByteArray("a\xFB", 2));
}

} // namespace
