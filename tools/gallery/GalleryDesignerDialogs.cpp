#include "tools/gallery/GalleryDesignerDialogs.h"

#include "common/database/DBInfo.h"
#include "designers/dialogs/SenderFrm.h"
#include "designers/model/SenderTable.h"

namespace {

// The sender editor on a restaurant's record with four contact lines, two of them printed.
QWidget *SenderForm()
{
    if (DMQVDiner && ReadSenderRecNos(*DMQVDiner->SQLSender).isEmpty() &&
        InsertSender(*DMQVDiner->SQLSender, 1, QStringLiteral("本店"))) {
        TSenderRow row;
        row.Title = QStringLiteral("本店");
        row.Corp = QStringLiteral("御食事処 山田屋");
        row.Dptmnt = QStringLiteral("営業部");
        row.Post = QStringLiteral("店長");
        row.Name = QStringLiteral("山田　太郎");
        row.Tel = QStringLiteral("0312345678");
        row.Fax = QStringLiteral("0312345679");
        row.Pos = QStringLiteral("1000005");
        row.Tdfkn = QStringLiteral("東京都");
        row.Adrs1 = QStringLiteral("千代田区");
        row.Adrs2 = QStringLiteral("丸の内１－１－１");
        row.Head = {QStringLiteral("TEL"), QStringLiteral("FAX"), QStringLiteral("URL"), QStringLiteral("E-Mail")};
        row.Addition = {QStringLiteral("0312345678"), QStringLiteral("0312345679"),
                        QStringLiteral("http://yamadaya.example.jp/"), QStringLiteral("info@yamadaya.example.jp")};
        row.AdditionPrint = {true, false, true, false};
        UpdateSender(*DMQVDiner->SQLSender, 1, SenderValuesToStore(row));
        InsertSender(*DMQVDiner->SQLSender, 2, QStringLiteral("支店"));
    }
    auto *form = new TSenderForm(nullptr);
    form->SelectRecNo(1);
    return form;
}

} // namespace

QList<GalleryWindow> DesignerDialogWindows()
{
    return {
        {QStringLiteral("TSenderForm"), SenderForm},
    };
}
