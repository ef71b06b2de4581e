/*
 * Builds the device detail settings dialog: a fixed header with the read-only device name and an
 * editable IP address, then a stacked widget holding one page for each of the page numbers 1 to 5
 * and 9. setupUi makes the common rows and then calls BuildPage once per number. BuildPage writes
 * each edit it creates into that number's slot of pages, and registers every label, edit and note
 * line with the HintSwitch under its field's hint. A field that a page does not build stays null
 * in its slot. The two buttons are only created here and are not connected.
 */
#include "telephony/SetIPPBXUi.h"

#include "common/controls/DialogButtons.h"
#include "common/controls/DirectInput.h"
#include "common/controls/HintSwitch.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlMakers.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace ControlMakers;

namespace {

QLabel *Label(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

// Each long hint below goes to the HintSwitch for every widget of one field, while the shorter
// lines passed to field are shown as notes under the edit; AllNumbersNote is shared as the extra
// note line of pages 4 and 5.
const QString Page1ExtensionHint = QStringLiteral("使用するIP電話機の内線番号を入力します");
const QString Page1NumberHint =
    QStringLiteral("IP電話番号を入力します\r\nここで設定した番号に電話かかってきた時に発信者の電話番号を取得します");
const QString Page2ExtensionHint = QStringLiteral(
    "機器側にこのパソコンを子機として事前に登録しておく必要があります\r\nここでは子機登録した時の内線番号を入力します");
const QString Page2PasswordHint = QStringLiteral("機器側にこのパソコンを子機として事前に登録しておく必要があります\r\n"
                                                 "ここでは子機登録した時のパスワードを入力します");
const QString ExtensionHint = QStringLiteral("着信を取得したい電話機の内線番号を入力します");
const QString Page3PasswordHint = QStringLiteral("BelleBoxで設定したWebパスワードを入力します");
const QString Page3NumberHint =
    QStringLiteral("追加で取得したい着信先の電話番号を入力します\r\nこの番号にかかってきた着信も取得されます\r\n"
                   "複数の番号を指定する場合は、番号をカンマで区切って入力します");
const QString OutgoingExtensionHint = QStringLiteral("電話を発信する際に利用する内線番号を入力します");
const QString Page4NumberHint =
    QStringLiteral("取得したい着信先の電話番号を入力します\r\nこの番号にかかってきた着信が取得されます\r\n"
                   "複数の番号を指定する場合は、番号をカンマで区切って入力します\r\n"
                   "未入力の場合は、すべての番号にかかってきた着信が取得されます");
const QString Page5NumberHint =
    QStringLiteral("取得したい着信先の電話番号や内線番号を入力します\r\nこの番号にかかってきた着信が取得されます\r\n"
                   "複数の番号を指定する場合は、番号をカンマで区切って入力します\r\n"
                   "未入力の場合は、すべての番号にかかってきた着信が取得されます");
const QString Page9PasswordHint = QStringLiteral("機器に接続するためのパスワードを入力します");
const QString Page9NumberHint = QStringLiteral(
    "取得したい電話番号や内線番号を入力します\r\n複数の番号を指定する場合は、番号をカンマで区切って入力します");
const QString AllNumbersNote = QStringLiteral("未入力の場合、すべての番号にかかってきた着信が取得されます");

// Builds the page for one number and fills only the members of edits that the number's case
// creates, so the others keep their null initializers. Any number other than 1 to 5 gets the
// four-field layout that setupUi uses for page 9.
QWidget *BuildPage(QStackedWidget *pgctlSetting, HintSwitch &hints, int number, TIPPBXPageEdits &edits)
{
    auto *pageWidget = new QWidget(pgctlSetting);
    // The page number is the suffix of the page's name and of each edit's name, e.g. tabstParam3
    // and edtPassword3, so the edits of different pages stay distinct.
    pageWidget->setObjectName(QStringLiteral("tabstParam%1").arg(number));
    auto *grid = new QGridLayout(pageWidget);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnMinimumWidth(1, ScaleDpi(300));
    // row is shared by all fields of a page: a field takes one row for its label and edit plus one
    // row per note line, so page 1 fills rows 0 to 4 (two notes under the number, one under the
    // extension).
    int row = 0;
    // One field: its label, its edit and the lines below it share one hint.
    const auto field = [&](QLineEdit *&edit, const QString &name, const QString &label, int maxLength,
                           const QStringList &lines, const QString &hint, bool password = false) {
        auto *lbl = Label(label, pageWidget);
        edit = new QLineEdit(pageWidget);
        edit->setObjectName(name + QString::number(number));
        // A maxLength of 0 leaves Qt's default limit in place; only the fields given 31 or 50 are
        // capped.
        if (maxLength > 0)
            edit->setMaxLength(maxLength);
        if (password)
            edit->setEchoMode(QLineEdit::Password);
        SetDirectInput(edit, true, Qt::ImhPreferNumbers | Qt::ImhLatinOnly); // numbers, addresses and codes
        grid->addWidget(lbl, row, 0);
        grid->addWidget(edit, row++, 1);
        QList<QWidget *> shared{lbl, edit};
        for (const QString &line : lines) {
            auto *msg = Label(line, pageWidget);
            grid->addWidget(msg, row++, 1);
            shared.append(msg);
        }
        // Registering each widget on its own gives the label, the edit and every note line the
        // same hint.
        for (QWidget *w : shared)
            hints.add(w, hint);
    };
    const QString telno = QStringLiteral("edtTelno");
    const QString from = QStringLiteral("edtFrom");
    const QString user = QStringLiteral("edtUser");
    const QString password = QStringLiteral("edtPassword");
    switch (number) {
    case 1:
        field(edits.Telno, telno, QStringLiteral("電話番号："), 0,
              {QStringLiteral("IP電話番号を入力してください"),
               QStringLiteral("この番号にかかってきた着信が取得されます")},
              Page1NumberHint);
        field(edits.From, from, QStringLiteral("内線番号："), 50,
              {QStringLiteral("使用するIP電話機の内線番号を入力してください")}, Page1ExtensionHint);
        break;
    case 2:
        field(edits.User, user, QStringLiteral("内線番号："), 31,
              {QStringLiteral("このパソコンを子機登録した時の内線番号を入力してください")}, Page2ExtensionHint);
        field(edits.Password, password, QStringLiteral("パスワード："), 31,
              {QStringLiteral("このパソコンを子機登録した時のパスワードを入力してください")}, Page2PasswordHint, true);
        break;
    case 3:
        field(edits.Telno, telno, QStringLiteral("対象番号："), 0,
              {QStringLiteral("追加で取得したい着信先の電話番号を入力してください")}, Page3NumberHint);
        field(edits.From, from, QStringLiteral("発信用内線："), 50,
              {QStringLiteral("電話を発信する際に利用する内線番号を入力してください")}, OutgoingExtensionHint);
        field(edits.User, user, QStringLiteral("内線番号："), 31,
              {QStringLiteral("着信を取得したい電話機の内線番号を入力してください")}, ExtensionHint);
        field(edits.Password, password, QStringLiteral("パスワード："), 31,
              {QStringLiteral("BelleBoxで設定したWebパスワードを入力してください")}, Page3PasswordHint, true);
        break;
    case 4:
        field(edits.Telno, telno, QStringLiteral("対象番号："), 0,
              {QStringLiteral("取得したい着信先の電話番号を入力してください"), AllNumbersNote}, Page4NumberHint);
        break;
    case 5:
        field(edits.Telno, telno, QStringLiteral("対象番号："), 0,
              {QStringLiteral("取得したい着信先の電話番号や内線番号を入力してください"), AllNumbersNote},
              Page5NumberHint);
        break;
    // Page 9 takes this branch, and so would any number not listed above.
    default:
        field(edits.Telno, telno, QStringLiteral("対象番号："), 31,
              {QStringLiteral("取得したい着信先の電話番号や内線番号を入力してください")}, Page9NumberHint);
        field(edits.From, from, QStringLiteral("発信用内線："), 50,
              {QStringLiteral("電話を発信する際に利用する内線番号を入力してください")}, OutgoingExtensionHint);
        field(edits.User, user, QStringLiteral("内線番号："), 0,
              {QStringLiteral("着信を取得したい電話機の内線番号を入力してください")}, ExtensionHint);
        field(edits.Password, password, QStringLiteral("パスワード："), 31,
              {QStringLiteral("機器に接続するためのパスワードを入力してください")}, Page9PasswordHint, true);
        break;
    }
    // Stretching the row after the last field keeps the fields at the top when the stack is taller
    // than this page.
    grid->setRowStretch(row, 1);
    return pageWidget;
}

} // namespace

void TSetIPPBXDetailUi::setupUi(QDialog *dialog, HintSwitch &hints)
{
    dialog->setObjectName(QStringLiteral("SetIPPBXDetail"));
    dialog->setWindowTitle(QStringLiteral("対応機器の詳細設定"));
    dialog->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(Label(QStringLiteral("対応機器を使用する際の詳細設定をおこないます"), dialog));
    layout->addWidget(Label(QStringLiteral("以下の項目を入力して「設定」をクリックしてください"), dialog));
    layout->addWidget(RedNote(QStringLiteral("※機器を使用する環境が事前に整備されている必要があります"), dialog));
    layout->addWidget(RedNote(QStringLiteral("環境の構築や設定に関しては機器の販売元にお問い合わせください"), dialog));

    auto *common = new QGridLayout;
    auto *lblKind = Label(QStringLiteral("機器名："), dialog);
    edtKind = new QLineEdit(dialog);
    edtKind->setObjectName(QStringLiteral("edtKind"));
    // edtKind is display only: read-only, and with NoFocus it never takes keyboard focus or a
    // place in the tab order.
    edtKind->setReadOnly(true);
    edtKind->setFocusPolicy(Qt::NoFocus);
    auto *msgKind = Label(QStringLiteral("選択されている対応機器名を表示しています"), dialog);
    auto *lblHost = Label(QStringLiteral("IPアドレス："), dialog);
    edtHost = new QLineEdit(dialog);
    edtHost->setObjectName(QStringLiteral("edtHost"));
    // The address is capped at 50 characters, the same cap as the outgoing-extension fields.
    edtHost->setMaxLength(50);
    SetDirectInput(edtHost, true, Qt::ImhPreferNumbers | Qt::ImhLatinOnly);
    auto *msgHost = Label(QStringLiteral("ご使用の機器のIPアドレスを入力してください"), dialog);
    common->addWidget(lblKind, 0, 0);
    common->addWidget(edtKind, 0, 1);
    common->addWidget(msgKind, 1, 1);
    common->addWidget(lblHost, 2, 0);
    common->addWidget(edtHost, 2, 1);
    common->addWidget(msgHost, 3, 1);
    common->setColumnMinimumWidth(1, ScaleDpi(300));
    layout->addLayout(common);
    hints.add({lblKind, edtKind, msgKind}, QStringLiteral("対応機器として選択されている機器名を表示します"));
    hints.add({lblHost, edtHost, msgHost}, QStringLiteral("使用している機器のIPアドレスを入力します"));

    pgctlSetting = new QStackedWidget(dialog);
    pgctlSetting->setObjectName(QStringLiteral("pgctlSetting"));
    layout->addWidget(pgctlSetting);
    // The pages are added in this order, so the stack index is the page number minus one for pages
    // 1 to 5, while page 9 sits at index 5.
    for (int number : {1, 2, 3, 4, 5, 9})
        pgctlSetting->addWidget(BuildPage(pgctlSetting, hints, number, pages[static_cast<std::size_t>(number)]));

    btnSet = DialogButton(dialog, "btnSet", QStringLiteral("設定"));
    btnCancel = DialogButton(dialog, "btnCancel", QStringLiteral("キャンセル"));
    layout->addLayout(RightButtonRow({btnSet, btnCancel}));
}
