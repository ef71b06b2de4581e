// The record merge as the designers show it: a postcard and a label, each merged once with a person
// printed with joint names and once with a company, with the shop as the postcard's sender. The
// rows come from a stand-in of the tables; the merge is the designers' own.
#include "tools/gallery/GalleryMerge.h"

#include "common/app/AppError.h"
#include "common/app/Folders.h"
#include "designers/model/DesignDocument.h"
#include "designers/model/FrameMerge.h"
#include "designers/model/FrameSets.h"
#include "designers/model/PaperBinding.h"
#include "drawing/model/AdditionRect.h"
#include "support/FakeRecordList.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {

// Shipped papers: the vertical postcard and the 12-up label sheet.
constexpr int PostcardPaper = 0;
constexpr int LabelPaper = 13;

class SampleRows final : public IMergeSource
{
public:
    TCustomerMergeRow ReadCustomer(qint32 RecNo, TCustomerColumns) override
    {
        TCustomerMergeRow row;
        row.Pos = QStringLiteral("1800004");
        row.Tdfkn = QStringLiteral("東京都");
        row.Adrs1 = QStringLiteral("武蔵野市吉祥寺本町2-15-8");
        row.Adrs2 = QStringLiteral("吉祥寺ハイツ302");
        row.Tel[0] = QStringLiteral("0422210001");
        row.EMail[0] = QStringLiteral("info@example.jp");
        if (RecNo == 1) {
            row.NameKanji = QStringLiteral("山田 太郎");
            row.FamilyKanji[0] = QStringLiteral("花子");
            row.FamilyKanji[1] = QStringLiteral("一郎");
            row.JointPrint = 1;
            row.JointPrintMember = {1, 1, 0, 0, 0};
        } else {
            row.Customer = 1;
            row.CorpKanji = QStringLiteral("株式会社吉祥物産");
            row.Dptmnt = QStringLiteral("第2営業部");
            row.Post = QStringLiteral("部長");
            row.NameKanji = QStringLiteral("鈴木 健二");
        }
        return row;
    }
    QList<qint32> ReadSenderRecNos() override { return {1}; }
    TSenderRow ReadSender(qint32, TSenderColumns) override
    {
        TSenderRow row;
        row.Corp = QStringLiteral("和食処 吉祥亭");
        row.Name = QStringLiteral("吉祥 誠");
        row.Pos = QStringLiteral("1800003");
        row.Tdfkn = QStringLiteral("東京都");
        row.Adrs1 = QStringLiteral("武蔵野市吉祥寺南町1-1-1");
        row.Head = {QStringLiteral("TEL"), QStringLiteral("営業時間"), QString(), QString()};
        row.Addition = {QStringLiteral("0422220002"), QStringLiteral("11-22"), QString(), QString()};
        row.AdditionPrint = {true, true, false, false};
        return row;
    }
};

// The document drawn at the ratio: paper white, the objects from the bottom of the drawing order.
QImage Drawn(TDesignDocument &document, double ratio)
{
    QImage picture(int(document.PaperPixelWidth * ratio), int(document.PaperPixelHeight * ratio),
                   QImage::Format_RGB888);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QColor(200, 200, 200));
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    for (auto object = document.ZOrder.crbegin(); object != document.ZOrder.crend(); ++object) {
        (*object)->SetRatio(ratio);
        (*object)->Draw(painter, 0, 0);
    }
    return picture;
}

// The new document on the paper, merged with each customer in turn; one picture per customer.
QList<QImage> Merged(DesignerKind kind, int paperIndex, double ratio)
{
    TDesignDocument document(kind);
    document.CreateFrames();
    document.WritingDirection = true;
    try {
        if (BindPaper(document, paperIndex) != TPaperBinding::Found)
            return {};
    } catch (const EAppError &) {
        return {}; // no Lyt.fmt in the program folder
    }
    UpdateBarcodeFit(document);
    InitNewLayout(document);
    if (!document.isAddress()) {
        // Two additional lines: the first telephone number and the first mail address.
        const quint8 items[] = {5, 13};
        for (int line = 0; line < 2; ++line) {
            auto *addition = document.frames().FindAs<TAdditionRect>(false, {TFrameRole::Addition, false, line});
            addition->SetItemKind(items[line]);
            addition->setVisible(true);
            // Between the name and the barcode: the sheet's cell gives the lines no place of their own.
            const qint32 w = document.PaperPixelWidth;
            const qint32 h = document.PaperPixelHeight;
            addition->SetDesignRect({w / 20, h * (64 + 9 * line) / 100, w * 19 / 20, h * (72 + 9 * line) / 100});
        }
        SetSplitFrames(document, false);
    }
    SampleRows rows;
    // The customer list of the two customers, the current one chosen below.
    FakeRecordList list(RecordListKind::Customers);
    list.recNos = {1, 2};
    TRecordMerger merger(document);
    merger.Context.Source = &rows;
    merger.Context.List = &list;
    merger.Context.ProgramFolder = ProgramFolder;
    merger.Context.SettingsFolder = SettingsFolder;
    QList<QImage> pictures;
    for (int row = 0; row < 2; ++row) {
        list.selected = {row};
        merger.ReloadRecordData();
        pictures << Drawn(document, ratio);
    }
    return pictures;
}

// The pictures side by side on grey.
QWidget *SideBySide(const QList<QImage> &pictures)
{
    int width = 20;
    int height = 0;
    for (const QImage &picture : pictures) {
        width += picture.width() + 20;
        height = std::max(height, picture.height());
    }
    QImage sheet(width, height + 40, QImage::Format_RGB888);
    sheet.fill(QColor(160, 160, 160));
    QPainter painter(&sheet);
    int x = 20;
    for (const QImage &picture : pictures) {
        painter.drawImage(x, 20, picture);
        x += picture.width() + 20;
    }
    painter.end();
    auto *label = new QLabel;
    label->setPixmap(QPixmap::fromImage(sheet));
    label->setFixedSize(sheet.size());
    return label;
}

QWidget *MergedPostcards()
{
    return SideBySide(Merged(DesignerKind::Address, PostcardPaper, 1.5));
}

QWidget *MergedLabels()
{
    return SideBySide(Merged(DesignerKind::Label, LabelPaper, 2.0));
}

} // namespace

const QList<GalleryWindow> &MergePictures()
{
    static const QList<GalleryWindow> pictures = {
        {QStringLiteral("Drawing-Merge-Postcards"), MergedPostcards},
        {QStringLiteral("Drawing-Merge-Labels"), MergedLabels},
    };
    return pictures;
}
