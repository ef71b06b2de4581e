/*
 * Builds the layout-detail dialog's controls: a tab widget with three pages (automatic layout,
 * font sizes, placement), the OK and Cancel pair below it, a fixed dialog size and the tab order.
 * setupUi creates the tab widget and the tsAuto, tsFont and tsPlace pages before calling
 * setupAutoPage, setupFontPage and setupPlacePage, because each of those places its controls on
 * one of these pages. The tab order is set last because it names controls from all three pages.
 * Every position and size is in 96-dpi units.
 */
#include "objectdialogs/LytDtlUi.h"

#include "common/ui/ControlMakers.h"
#include "objectdialogs/ExTrackBar.h"
#include "objectdialogs/ObjectDialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace ControlMakers;
using namespace ObjectDialogParts;

namespace {

// The pages are 24 narrower than the dialog, leaving 12 on each side. PageHeight is the height of
// a page's content; the tab widget adds 26 for its tab row, and the dialog adds room below for the
// buttons.
constexpr int DialogWidth = 400;
constexpr int PageWidth = 376;
constexpr int PageHeight = 262;

// Offers the steps 10 down to 5 in that order, so item index 0 shows "10" and index 5 shows "5".
// The name ratio they are set against stays at the fixed 10 shown in edNameRatio.
QComboBox *RatioCombo(QWidget *parent, const char *name, int x, int y)
{
    auto *combo = MakeControl<QComboBox>(parent, name, x, y, 44, 21);
    for (const char *step : {"10", "9", "8", "7", "6", "5"})
        combo->addItem(QString::fromLatin1(step));
    return combo;
}

// Each size level has five positions, counted from 1 as TrackPositionAtClick expects. The page
// keys move the bar one position at a time, and a tick marks every position.
TExTrackBar *SizeBar(QWidget *parent, const char *name, int x, int y)
{
    auto *bar = MakeControl<TExTrackBar>(parent, name, x, y, 104, 30);
    bar->setRange(1, 5);
    bar->setPageStep(1);
    bar->setTickInterval(1);
    return bar;
}

} // namespace

void TLayoutDetailDialogUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("LytDtl"));
    dialog->setWindowTitle(QStringLiteral("フォント・配置の詳細設定"));

    // The tab widget is 26 taller than PageHeight, so each page keeps the full PageHeight below
    // the tab row.
    pgcDetail = MakeControl<QTabWidget>(dialog, "pgcDetail", 12, 12, PageWidth, PageHeight + 26);
    tsAuto = Named(new QWidget, "tsAuto");
    tsFont = Named(new QWidget, "tsFont");
    tsPlace = Named(new QWidget, "tsPlace");
    pgcDetail->addTab(tsAuto, QStringLiteral("自動レイアウト"));
    pgcDetail->addTab(tsFont, QStringLiteral("フォント"));
    pgcDetail->addTab(tsPlace, QStringLiteral("配置"));
    setupAutoPage();
    setupFontPage();
    setupPlacePage();

    // OkCancel spans 158 (two 75-wide buttons, 83 apart). At x = 400 - 12 - 158 = 230 the pair
    // ends at 388, 12 from the right edge. At y = 312 it sits 12 below the tab widget's bottom
    // edge at 12 + 288 = 300.
    OkCancel(dialog, btnOK, btnCancel, DialogWidth - 12 - 158, PageHeight + 50);
    // 349 units tall: the buttons run from 312 to 337, leaving a 12-unit margin at the bottom.
    // ScaleDpi converts both dimensions to screen pixels.
    dialog->setFixedSize(ScaleDpi(DialogWidth), ScaleDpi(PageHeight + 87));

    // Tab goes through the pages in order, then to the buttons. edNameRatio is not in the list
    // because it takes no focus.
    TabOrder({ckbAuto,         cbxCorpRatio,    cbxDptmntRatio, cbxPostRatio,    ckbPos,       ckbAddress[0],
              ckbAddress[1],   ckbName,         ckbCorp,        ckbDptmnt,       ckbPost,      ckbS_Pos,
              ckbS_Address[0], ckbS_Address[1], ckbS_Name,      ckbS_Corp,       ckbS_Dptmnt,  ckbS_Post,
              ckbAddition[0],  ckbAddition[1],  ckbAddition[2], ckbAddition[3],  tbrName,      tbrAddress,
              tbrAddition,     tbrSendName,     tbrSendAddress, tbrSendAddition, ckbCharSpace, rbEqual,
              rbLeft,          rbRight,         rbCenter,       ckbCorpBreak,    btnOK,        btnCancel});
}

void TLayoutDetailDialogUi::setupAutoPage()
{
    QWidget *p = tsAuto;
    ckbAuto = CheckBox(p, "ckbAuto", QStringLiteral("表示情報のレイアウトを自動で行う"), 12, 12, 340);
    lblNameRatio = Label(p, "lblNameRatio", QStringLiteral("名前"), 32, 38, 30);
    // Shows the fixed 10 that the company, department and post ratios are compared with. It is
    // read-only and takes no focus, so it can neither be changed nor reached with Tab.
    edNameRatio = MakeControl<QLineEdit>(p, "edNameRatio", 62, 38, 32, 21);
    edNameRatio->setText(QStringLiteral("10"));
    edNameRatio->setReadOnly(true);
    edNameRatio->setFocusPolicy(Qt::NoFocus);
    lblCorpRatio = Label(p, "lblCorpRatio", QStringLiteral("： 会社"), 98, 38, 44);
    cbxCorpRatio = RatioCombo(p, "cbxCorpRatio", 142, 38);
    lblDptmntRatio = Label(p, "lblDptmntRatio", QStringLiteral("： 部署"), 190, 38, 44);
    cbxDptmntRatio = RatioCombo(p, "cbxDptmntRatio", 234, 38);
    lblPostRatio = Label(p, "lblPostRatio", QStringLiteral("： 役職"), 282, 38, 44);
    cbxPostRatio = RatioCombo(p, "cbxPostRatio", 326, 38);

    // Both the recipient and sender columns use the same captions.
    const QString posCaption = QStringLiteral("郵便番号");
    const QString addressCaptions[] = {QStringLiteral("住所１"), QStringLiteral("住所２")};
    const QString nameCaption = QStringLiteral("名前");
    const QString corpCaption = QStringLiteral("会社名");
    const QString dptmntCaption = QStringLiteral("部署");
    const QString postCaption = QStringLiteral("役職");

    lblItems = Label(p, "lblItems", QStringLiteral("宛先："), 12, 72, 80);
    // Each box after the first sits 22 below the one before it (y += 22). The seven recipient rows
    // therefore run 96, 118, 140, 162, 184, 206 and 228.
    int y = 96;
    ckbPos = CheckBox(p, "ckbPos", posCaption, 24, y, 100);
    for (int i = 0; i < 2; ++i)
        ckbAddress[i] = CheckBox(p, Numbered("ckbAddress", i + 1).constData(), addressCaptions[i], 24, y += 22, 100);
    ckbName = CheckBox(p, "ckbName", nameCaption, 24, y += 22, 100);
    ckbCorp = CheckBox(p, "ckbCorp", corpCaption, 24, y += 22, 100);
    ckbDptmnt = CheckBox(p, "ckbDptmnt", dptmntCaption, 24, y += 22, 100);
    ckbPost = CheckBox(p, "ckbPost", postCaption, 24, y += 22, 100);

    lblSenderItems = Label(p, "lblSenderItems", QStringLiteral("差出人："), 150, 72, 80);
    // y is reset to 96 so each sender row lines up with the matching recipient row.
    y = 96;
    ckbS_Pos = CheckBox(p, "ckbS_Pos", posCaption, 162, y, 96);
    for (int i = 0; i < 2; ++i)
        ckbS_Address[i] =
            CheckBox(p, Numbered("ckbS_Address", i + 1).constData(), addressCaptions[i], 162, y += 22, 96);
    ckbS_Name = CheckBox(p, "ckbS_Name", nameCaption, 162, y += 22, 96);
    ckbS_Corp = CheckBox(p, "ckbS_Corp", corpCaption, 162, y += 22, 96);
    ckbS_Dptmnt = CheckBox(p, "ckbS_Dptmnt", dptmntCaption, 162, y += 22, 96);
    ckbS_Post = CheckBox(p, "ckbS_Post", postCaption, 162, y += 22, 96);
    const QString additionCaptions[] = {QStringLiteral("連絡先１"), QStringLiteral("連絡先２"),
                                        QStringLiteral("連絡先３"), QStringLiteral("連絡先４")};
    // The four additional-information boxes form a third column at x 262. Their rows, 96, 118, 140
    // and 162, are computed from i rather than from y.
    for (int i = 0; i < 4; ++i)
        ckbAddition[i] =
            CheckBox(p, Numbered("ckbAddition", i + 1).constData(), additionCaptions[i], 262, 96 + 22 * i, 100);
}

void TLayoutDetailDialogUi::setupFontPage()
{
    QWidget *p = tsFont;
    // Two columns, recipient and sender, of one row per size level.
    lblFont = Label(p, "lblFont", QStringLiteral("宛先："), 12, 12, 80);
    // Rows are 40 apart. Each label is given y 46 against its bar's 40, and Label adds 2, so the
    // caption sits about level with the middle of the 30-high bar.
    lblName = Label(p, "lblName", QStringLiteral("名前："), 20, 46, 60);
    tbrName = SizeBar(p, "tbrName", 80, 40);
    lblAddress = Label(p, "lblAddress", QStringLiteral("住所："), 20, 86, 60);
    tbrAddress = SizeBar(p, "tbrAddress", 80, 80);
    lblAddition = Label(p, "lblAddition", QStringLiteral("追加情報："), 20, 126, 60);
    tbrAddition = SizeBar(p, "tbrAddition", 80, 120);

    // The sender column starts at x 196, its captions indented 8 as in the recipient column. Its
    // labels are narrower (48), so its bars start at 252.
    lblSenderFont = Label(p, "lblSenderFont", QStringLiteral("差出人："), 196, 12, 80);
    lblSendName = Label(p, "lblSendName", QStringLiteral("名前："), 204, 46, 48);
    tbrSendName = SizeBar(p, "tbrSendName", 252, 40);
    lblSendAddress = Label(p, "lblSendAddress", QStringLiteral("住所："), 204, 86, 48);
    tbrSendAddress = SizeBar(p, "tbrSendAddress", 252, 80);
    lblSendAddition = Label(p, "lblSendAddition", QStringLiteral("連絡先："), 204, 126, 48);
    tbrSendAddition = SizeBar(p, "tbrSendAddition", 252, 120);
}

void TLayoutDetailDialogUi::setupPlacePage()
{
    QWidget *p = tsPlace;
    ckbCharSpace = CheckBox(p, "ckbCharSpace", QStringLiteral("枠にあわせて文字間を広げる"), 12, 12, 340);
    // The four alignment radio buttons share this group box as their parent. Auto-exclusive radio
    // buttons in one parent allow only one to be checked at a time.
    gbxAlign = MakeControl<QGroupBox>(p, "gbxAlign", 12, 40, 348, 54);
    rbEqual = RadioButton(gbxAlign, "rbEqual", QStringLiteral("均等"), 12, 22, 64);
    rbLeft = RadioButton(gbxAlign, "rbLeft", QStringLiteral("左・上寄せ"), 80, 22, 88);
    rbRight = RadioButton(gbxAlign, "rbRight", QStringLiteral("右・下寄せ"), 172, 22, 88);
    rbCenter = RadioButton(gbxAlign, "rbCenter", QStringLiteral("中央寄せ"), 264, 22, 80);
    // Placed 12 below the bottom of the group box, which ends at 94.
    ckbCorpBreak = CheckBox(p, "ckbCorpBreak", QStringLiteral("長い会社情報を空白で改行する"), 12, 106, 340);
}
