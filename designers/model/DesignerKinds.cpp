/*
 * Holds one fixed description per designer kind, together with the lookups, path and caption
 * helpers built on that table.
 */
#include "designers/model/DesignerKinds.h"

#include "common/app/Folders.h"

#include <QFileInfo>

#include <array>
#include <cstring>

namespace {

// Each of these returns the global folder value as it stands at the moment of the call.
QString AddressFolder()
{
    return LayoutFolder;
}
QString LabelsFolder()
{
    return LabelFolder;
}
QString CardsFolder()
{
    return CardFolder;
}

// Label mode keeps its printer choice in "Card.pi" and card mode in "Label.pi": the files are named
// the other way round, and stored choices live under those names.
const std::array<TDesignerKindInfo, 3> Kinds{{
    {DesignerKind::Address, AddressFolder, ".gpl", "QVDiner Layout File", "宛名印刷", 110, "LAYOUT", 529, "Layout.pi",
     "最近開いた宛名レイアウトを開きます", "宛名", "宛名", "宛名面", 130, 131, 120,
     "選択された宛名レイアウトは用紙情報が削除されています  "},
    {DesignerKind::Label, LabelsFolder, ".gpa", "QVDiner Label File", "ラベル印刷", 210, "LABEL", 498, "Card.pi",
     "最近開いたラベル印刷レイアウトを開きます", "ラベル", "ラベル", "ラベル", 230, 231, 220,
     "選択されたラベルは用紙情報が削除されています  "},
    {DesignerKind::Card, CardsFolder, ".gpc", "QVDiner Card File", "名刺印刷", 210, "CARD", 498, "Label.pi",
     "最近開いた名刺印刷レイアウトを開きます", "名刺", "名刺", "名刺", 230, 231, 220,
     "選択された名刺は用紙情報が削除されています  "},
}};

} // namespace

int TDesignerKindInfo::SignatureLength() const
{
    // Gives the length of the plain signature, which equals the length of its inverted form in a
    // file.
    return static_cast<int>(std::strlen(Signature));
}

const TDesignerKindInfo &DesignerKindInfo(DesignerKind kind)
{
    // The table is indexed by the enum's value, so its entries must stay in the order Address,
    // Label, Card.
    return Kinds[static_cast<size_t>(kind)];
}

const TDesignerKindInfo &DesignerKindInfo(int kindNumber)
{
    // Only 1 and 2 pick their own entries. Any other number, such as 3 or -1, gets the address
    // entry.
    return kindNumber >= 1 && kindNumber <= 2 ? Kinds[static_cast<size_t>(kindNumber)] : Kinds[0];
}

QString DocumentPath(DesignerKind kind, const QString &title)
{
    const TDesignerKindInfo &info = DesignerKindInfo(kind);
    return info.Folder() + title + QString::fromLatin1(info.Extension);
}

QString WindowCaption(DesignerKind kind, bool documentOpen, const QString &filePath)
{
    const QString title = QString::fromUtf8(DesignerKindInfo(kind).Title);
    if (!documentOpen)
        return title;
    if (filePath.isEmpty())
        return title + QStringLiteral(" - 新規");
    // completeBaseName drops only the last suffix, so "a.b.gpl" shows as "a.b".
    return title + QStringLiteral(" - ") + QFileInfo(filePath).completeBaseName();
}
