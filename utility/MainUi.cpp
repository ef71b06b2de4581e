/*
 * Lays out the utility's main window in unscaled coordinates that ScaleDpi converts. There is a
 * tab widget with three pages, each holding group boxes with captions, picture buttons, progress
 * bars, path edits, a version combo and three radio buttons, plus an exit button below the tabs.
 * setupUi fills the TMainUi pointers that TMainForm uses after it returns. Each radio button's tag
 * property is the value the form's handlers read. The tab order runs through all three pages in
 * page order and ends at the exit button.
 */
#include "utility/MainUi.h"

#include "common/ui/AppSub.h"

#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Window size before scaling. The tabs end at 8 + 354 = 362, and the exit button at 372 + 28 = 400
// high and 384 + 80 = 464 wide, inside 472 by 408.
constexpr int FormWidth = 472;
constexpr int FormHeight = 408;

void Place(QWidget *widget, int x, int y, int w, int h)
{
    // All four values are scaled, so every layout number in this file is in unscaled units.
    widget->setGeometry(ScaleDpi(x), ScaleDpi(y), ScaleDpi(w), ScaleDpi(h));
}

template <class T>
T *Make(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *widget = new T(parent);
    // Names are plain ASCII literals, read as Latin-1.
    widget->setObjectName(QString::fromLatin1(name));
    Place(widget, x, y, w, h);
    return widget;
}

// Captions are 16 high and default to 400 wide; longer captions pass their own width.
QLabel *Text(QWidget *parent, const QString &text, int x, int y, int w = 400)
{
    auto *label = new QLabel(text, parent);
    Place(label, x, y, w, 16);
    return label;
}

QGroupBox *Group(QWidget *parent, const QString &title, int x, int y, int w, int h)
{
    auto *group = new QGroupBox(title, parent);
    Place(group, x, y, w, h);
    return group;
}

// A button with one of the utility's pictures (icons/<picture>.svg) beside its caption.
QPushButton *PictureButton(QWidget *parent, const char *name, const QString &caption, const char *picture, int x, int y,
                           int w, int h)
{
    auto *button = Make<QPushButton>(parent, name, x, y, w, h);
    button->setText(caption);
    // The picture name fills %1; for example, "backup" gives :/utility/icons/backup.svg.
    button->setIcon(QIcon(QStringLiteral(":/utility/icons/%1.svg").arg(QLatin1String(picture))));
    // 24-pixel icons suit the large buttons; the browse buttons shrink theirs to 16 after
    // creation.
    button->setIconSize(QSize(ScaleDpi(24), ScaleDpi(24)));
    button->setAutoDefault(false);
    return button;
}

QProgressBar *ProgressBar(QWidget *parent, const char *name, int x, int y, int w)
{
    auto *bar = Make<QProgressBar>(parent, name, x, y, w, 18);
    // Only the bar is shown, with no percentage text, and it starts empty.
    bar->setTextVisible(false);
    bar->setValue(0);
    return bar;
}

// A path edit that opens with the input method closed.
QLineEdit *PathEdit(QWidget *parent, const char *name, int x, int y, int w)
{
    // 21 high, the same height as the source combo.
    auto *edit = Make<QLineEdit>(parent, name, x, y, w, 21);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    return edit;
}

} // namespace

void TMainUi::setupUi(QWidget *form)
{
    form->setWindowTitle(QStringLiteral("飲食店向けテブロ ユーティリティ"));
    form->setFixedSize(ScaleDpi(FormWidth), ScaleDpi(FormHeight));

    // The pages are created without a parent; addTab reparents each one into the tab widget.
    pgctlUtility = Make<QTabWidget>(form, "pgctlUtility", 8, 8, 456, 354);
    tabstDBManagement = new QWidget;
    tabstDBManagement->setObjectName(QStringLiteral("tabstDBManagement"));
    tabstPackageConvert = new QWidget;
    tabstPackageConvert->setObjectName(QStringLiteral("tabstPackageConvert"));
    tabstDataConvert = new QWidget;
    tabstDataConvert->setObjectName(QStringLiteral("tabstDataConvert"));
    // The order of these calls gives the indexes 0, 1 and 2 that pgctlUtilityChange switches on.
    pgctlUtility->addTab(tabstDBManagement, QStringLiteral("データベース管理"));
    pgctlUtility->addTab(tabstPackageConvert, QStringLiteral("一括変換"));
    pgctlUtility->addTab(tabstDataConvert, QStringLiteral("データコンバート"));

    // データベース管理
    QGroupBox *backup = Group(tabstDBManagement, QStringLiteral("バックアップ"), 8, 8, 432, 150);
    Text(backup, QStringLiteral("データベースファイルのバックアップを行います"), 16, 32);
    bbtnBackup = PictureButton(backup, "bbtnBackup", QStringLiteral("バックアップ"), "backup", 290, 92, 126, 40);
    QGroupBox *restore = Group(tabstDBManagement, QStringLiteral("復元"), 8, 168, 432, 150);
    Text(restore, QStringLiteral("バックアップしたデータを使用できる状態に復元します"), 16, 32);
    bbtnRestore = PictureButton(restore, "bbtnRestore", QStringLiteral("復元"), "restore", 290, 92, 126, 40);

    // 一括変換
    QGroupBox *areaCodes = Group(tabstPackageConvert, QStringLiteral("局番変換"), 8, 8, 432, 160);
    Text(areaCodes, QStringLiteral("登録したデータの局番変換を行います"), 16, 24);
    Text(areaCodes, QStringLiteral("１．大阪府の「06」地域の電話番号を9桁から10桁に変換します"), 28, 48);
    Text(areaCodes, QStringLiteral("２．携帯電話やPHSの電話番号を10桁から11桁に変換します"), 28, 68);
    Text(areaCodes, QStringLiteral("３．大阪府と京都府の「0720-xx」局番を「072-8xx」局番に変換します"), 28, 88);
    pgbarConvertKykbn = ProgressBar(areaCodes, "pgbarConvertKykbn", 16, 124, 290);
    bbtnConvertKykbn = PictureButton(areaCodes, "bbtnConvertKykbn", QStringLiteral("変換"), "update", 320, 114, 96, 36);
    QGroupBox *addresses = Group(tabstPackageConvert, QStringLiteral("住所・郵便番号変換"), 8, 176, 432, 142);
    Text(addresses, QStringLiteral("市区郡町村の合併・編入などにより変更された住所と郵便番号を一括変換します"), 16, 24,
         410);
    Text(addresses, QStringLiteral("1996年4月から2015年8月までの期間に、市区郡町村の合併・編入などにより"), 28, 48,
         398);
    Text(addresses, QStringLiteral("変更された住所と郵便番号を一括変換します"), 28, 68);
    pgbarConvertAdrsPos = ProgressBar(addresses, "pgbarConvertAdrsPos", 16, 106, 290);
    bbtnConvertAdrsPos =
        PictureButton(addresses, "bbtnConvertAdrsPos", QStringLiteral("変換"), "update", 320, 96, 96, 36);

    // データコンバート
    QGroupBox *convert = Group(tabstDataConvert, QStringLiteral("データコンバート"), 8, 8, 432, 310);
    Text(convert, QStringLiteral("テブロからデータを取り込みます"), 16, 22);
    QGroupBox *source = Group(convert, QStringLiteral(" コンバート元 "), 12, 42, 408, 72);
    cbxSrcApp = Make<QComboBox>(source, "cbxSrcApp", 12, 20, 110, 21);
    // The version combo takes no input-method text either.
    cbxSrcApp->setAttribute(Qt::WA_InputMethodEnabled, false);
    Text(source, QStringLiteral("のデータ保存フォルダー："), 128, 23, 200);
    edtSrcPath = PathEdit(source, "edtSrcPath", 12, 44, 316);
    bbtnBrowseSrc = PictureButton(source, "bbtnBrowseSrc", QStringLiteral("参照"), "folder", 334, 41, 64, 26);
    bbtnBrowseSrc->setIconSize(QSize(ScaleDpi(16), ScaleDpi(16)));
    QGroupBox *dest = Group(convert, QStringLiteral(" コンバート先 "), 12, 118, 408, 72);
    lblDestPath = Make<QLabel>(dest, "lblDestPath", 12, 22, 380, 16);
    edtDestPath = PathEdit(dest, "edtDestPath", 12, 44, 316);
    bbtnBrowseDest = PictureButton(dest, "bbtnBrowseDest", QStringLiteral("参照"), "folder", 334, 41, 64, 26);
    bbtnBrowseDest->setIconSize(QSize(ScaleDpi(16), ScaleDpi(16)));
    QGroupBox *option = Group(convert, QStringLiteral(" オプション "), 12, 194, 408, 76);
    lblOption = Make<QLabel>(option, "lblOption", 12, 18, 380, 16);
    lblOption->setText(QStringLiteral("個人名称が名前欄に入りきらない場合の処理を指定します"));
    // The three radio buttons share this parent, so Qt makes them exclusive with one another.
    // Disabling the panel disables all three together.
    pnlOption = Make<QWidget>(option, "pnlOption", 12, 34, 384, 40);
    rbSetCorp = Make<QRadioButton>(pnlOption, "rbSetCorp", 4, 0, 180, 18);
    rbSetCorp->setText(QStringLiteral("会社名にセットします"));
    rbSetName = Make<QRadioButton>(pnlOption, "rbSetName", 190, 0, 190, 18);
    rbSetName->setText(QStringLiteral("強制的に名前にセットします"));
    rbSetBoth = Make<QRadioButton>(pnlOption, "rbSetBoth", 4, 20, 376, 18);
    rbSetBoth->setText(QStringLiteral("強制的に名前にセットしますが会社名にもセットします"));
    // Tags follow optionButtons order, 0 to 2; the form stores the checked tag in NameOption and
    // passes it on as the LongNameRule.
    for (int tag = 0; tag < 3; ++tag)
        optionButtons()[tag]->setProperty("tag", tag);
    // The bar ends at 282 + 18 = 300, inside the group's 310.
    pgbarConvert = ProgressBar(convert, "pgbarConvert", 16, 282, 280);
    bbtnConvert = PictureButton(convert, "bbtnConvert", QStringLiteral("コンバート"), "convert", 308, 274, 112, 32);

    // Sits on the window, not on a tab, so it can be reached from every page.
    btnExit = Make<QPushButton>(form, "btnExit", 384, 372, 80, 28);
    btnExit->setText(QStringLiteral("終了"));
    btnExit->setAutoDefault(false);

    // One chain over the controls of all three pages; controls on hidden tabs are skipped when
    // tabbing.
    QWidget::setTabOrder(bbtnBackup, bbtnRestore);
    QWidget::setTabOrder(bbtnRestore, bbtnConvertKykbn);
    QWidget::setTabOrder(bbtnConvertKykbn, bbtnConvertAdrsPos);
    QWidget::setTabOrder(bbtnConvertAdrsPos, cbxSrcApp);
    QWidget::setTabOrder(cbxSrcApp, edtSrcPath);
    QWidget::setTabOrder(edtSrcPath, bbtnBrowseSrc);
    QWidget::setTabOrder(bbtnBrowseSrc, edtDestPath);
    QWidget::setTabOrder(edtDestPath, bbtnBrowseDest);
    QWidget::setTabOrder(bbtnBrowseDest, rbSetCorp);
    QWidget::setTabOrder(rbSetCorp, rbSetName);
    QWidget::setTabOrder(rbSetName, rbSetBoth);
    QWidget::setTabOrder(rbSetBoth, bbtnConvert);
    QWidget::setTabOrder(bbtnConvert, btnExit);
}
