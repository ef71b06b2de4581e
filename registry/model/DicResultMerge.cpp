/*
 * Copies a decided dictionary result into the customer card: the number into the searched
 * telephone field, the postal code, the address unless the card's own already begins with it,
 * position data, the customer type and a name.
 */
#include "registry/model/DicResultMerge.h"

#include "common/text/StrFunc.h"
#include "platform/Cp932.h"

void MergeDicResult(TMeiboInput &input, int fieldKind, int searchMode, const TDicSchResult &result)
{
    // A postal code or address search, or a field kind outside 0 to 2, leaves all three numbers as
    // typed.
    if (searchMode != dsmPostCode && searchMode != dsmAddress && fieldKind >= 0 && fieldKind <= 2)
        (fieldKind == 0 ? input.Tel1 : fieldKind == 1 ? input.Tel2 : input.Tel3) = result.Tel.Text();
    input.Pos = result.Pos.Text();

    // Byte-exact, as the columns store the address; the cuts never split a double-byte character.
    const QByteArray cardAddress = Cp932::FromUnicode(input.Tdfkn + input.Adrs1 + input.Adrs2);
    // Prefecture and first line are cut to 40 bytes before the second line joins, and the whole is
    // cut to 192.
    const QByteArray dicAddress =
        Cp932::Cut(Cp932::Cut(Cp932::FromUnicode(result.Tdfkn.Text() + result.Adrs1.Text()), 40) +
                       Cp932::FromUnicode(result.Adrs2.Text()),
                   192);
    const bool keepAddress =
        !TrimText(input.Tdfkn + input.Adrs1 + input.Adrs2).isEmpty() && cardAddress.startsWith(dicAddress);
    if (!keepAddress) {
        input.Tdfkn = result.Tdfkn.Text();
        input.Adrs1 = result.Adrs1.Text();
        input.Adrs2 = result.Adrs2.Text();
    }

    input.JisCode = result.JisCode.Text();
    input.Latitude = result.Latitude;
    input.Longitude = result.Longitude;
    // The card's combo index: Personal 1 gives 0, any other value gives 1.
    input.Customer = result.Personal == 1 ? 0 : 1;
    if (result.Personal == 0) {
        input.CorpKanji = result.Name.Text();
        input.CorpKana = result.Kana.Text();
    } else if (searchMode == dsmTelBook) {
        input.NameKanji = result.Name.Text();
        input.NameKana = result.Kana.Text();
    }
}
