/*
 * Shares one loaded Dlhyp library across the program and hyphenates telephone numbers through its
 * GetHyphen entry. Loads and unloads are counted, and the first successful load fixes the default
 * dictionary folder that FormatTelNo uses.
 */
#include "dictionary/Dlhyp.h"

#include "dictionary/DicAdrsRec.h"
#include "dictionary/DicLibInterface.h"
#include "dictionary/SharedDicLib.h"
#include "platform/Cp932.h"

namespace {

SharedDicLib Dlhyp;
QByteArray DlhypDicFolder;

} // namespace

int LoadDlhyp(const QString &libraryFolder, const QString &dicFolder)
{
    // Checked before Load adds this user, so only the first successful load sets the remembered
    // folder; folders given by later loads are ignored.
    const bool first = Dlhyp.Users() == 0;
    const int code = Dlhyp.Load(libraryFolder, QStringLiteral("Dlhyp"), {"GetHyphen"},
                                SingleEntryReports(QStringLiteral("Dlhyp.dll"), DlhypNotLoaded, DlhypEntryMissing));
    if (first && code == 0)
        DlhypDicFolder = DicFolderArgument(dicFolder);
    return code;
}

void UnloadDlhyp()
{
    Dlhyp.Unload();
}

QString FormatTelNo(const QString &number, const QString &dicFolder)
{
    const QString text = number.trimmed();
    if (text.isEmpty() || !Dlhyp.IsLoaded())
        return text;
    char hyphenated[14] = {};
    SYSTEMTIME now{};
    GetSystemTime(&now);
    const QByteArray folder = dicFolder.isEmpty() ? DlhypDicFolder : DicFolderArgument(dicFolder);
    const auto GetHyphen = Dlhyp.Entry<TGetHyphen>(0);
    // Any nonzero code from GetHyphen leaves the number as trimmed, unhyphenated text.
    if (GetHyphen(Cp932::FromUnicode(text).constData(), hyphenated, folder.constData(), &now) != 0)
        return text;
    // Read as at most the 14 bytes of the output, up to a zero.
    return DicFieldText(hyphenated);
}
