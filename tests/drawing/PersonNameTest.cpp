// The family/given-name separator of person names.
#include "drawing/model/PersonName.h"

#include <gtest/gtest.h>

namespace {

// A run of full-width or half-width spaces becomes one half-width space, but only the first run,
// so a later full-width space stays. A lone name gets a leading space, and a null name stays null.
TEST(PersonName, OneHalfWidthSpaceBetweenFamilyAndGivenName)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("山田　太郎"), QStringLiteral("山田 太郎")},
        {QStringLiteral("山田　　太郎"), QStringLiteral("山田 太郎")},
        {QStringLiteral("山田 　 太郎"), QStringLiteral("山田 太郎")},
        {QStringLiteral("山田"), QStringLiteral(" 山田")},
        {QString(), QString()},
        {QStringLiteral("山田　太郎　次"), QStringLiteral("山田 太郎　次")},
        {QStringLiteral("　太郎"), QStringLiteral(" 太郎")},
    };
    for (const auto &[name, expected] : cases)
        EXPECT_EQ(NormalizePersonName(name), expected) << name.toStdString();
}

} // namespace
