#include "listprint/ListPrtUi.h"

#include "common/ui/AppSub.h"
#include "common/ui/ControlMakers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

using namespace ControlMakers;

namespace {

QPushButton *Button(QWidget *parent, const char *name, const QString &caption, int x, int y, int w, int h = 25)
{
    auto *button = MakeControl<QPushButton>(parent, name, x, y, w, h);
    button->setText(caption);
    button->setAutoDefault(false);
    return button;
}

QLabel *Label(QWidget *parent, const char *name, const QString &caption, int x, int y, int w)
{
    auto *label = MakeControl<QLabel>(parent, name, x, y, w, 16);
    label->setText(caption);
    return label;
}

QListWidget *ItemList(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *list = MakeControl<QListWidget>(parent, name, x, y, w, h);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows of the font's height and two pixels.
    list->setUniformItemSizes(true);
    list->setStyleSheet(QStringLiteral("QListWidget::item { padding: 0px; margin: 0px; }"));
    return list;
}

} // namespace

void TListPrintUi::setupUi(QWidget *form)
{
    form->setObjectName(QStringLiteral("ListPrint"));
    form->setWindowTitle(QStringLiteral("一覧表の印刷"));
    form->setFixedSize(ScaleDpi(560), ScaleDpi(480));

    pcPages = MakeControl<QStackedWidget>(form, "pcPages", 0, 40, 560, 392);
    tsContent = Named(new QWidget(pcPages), "tsContent");
    pcPages->addWidget(tsContent);

    gbxItems = MakeControl<QGroupBox>(tsContent, "gbxItems", 8, 0, 544, 272);
    gbxItems->setTitle(QStringLiteral("印刷項目の設定"));
    Label(gbxItems, "lblSource", QStringLiteral("一覧表："), 12, 26, 56);
    cbxSource = MakeControl<QComboBox>(gbxItems, "cbxSource", 68, 22, 140, 24);
    Label(gbxItems, "lblTemplateName", QStringLiteral("テンプレート："), 224, 26, 84);
    cbxTemplateName = MakeControl<QComboBox>(gbxItems, "cbxTemplateName", 308, 22, 120, 24);
    cbxTemplateName->setEditable(true);
    cbxTemplateName->setInsertPolicy(QComboBox::NoInsert);
    cbxTemplateName->lineEdit()->setMaxLength(30);
    cbxTemplateName->setMaxVisibleItems(11);
    bbtnSaveTemplate = Button(gbxItems, "bbtnSaveTemplate", QStringLiteral("保存"), 432, 22, 50);
    bbtnDeleteTemplate = Button(gbxItems, "bbtnDeleteTemplate", QStringLiteral("削除"), 486, 22, 50);

    lblSrc = Label(gbxItems, "lblSrc", QStringLiteral("項目名："), 12, 56, 120);
    lbxSrc = ItemList(gbxItems, "lbxSrc", 12, 74, 184, 188);
    bbtnSet = Button(gbxItems, "bbtnSet", QStringLiteral("セット"), 204, 96, 72, 26);
    bbtnDelete = Button(gbxItems, "bbtnDelete", QStringLiteral("削除"), 204, 130, 72, 26);
    bbtnAllDelete = Button(gbxItems, "bbtnAllDelete", QStringLiteral("全削除"), 204, 164, 72, 26);
    lblDest = Label(gbxItems, "lblDest", QStringLiteral("印刷順："), 284, 56, 120);
    lbxDest = ItemList(gbxItems, "lbxDest", 284, 74, 196, 188);

    btnPreview = Button(form, "btnPreview", QStringLiteral("プレビューを開く"), 8, 444, 132, 28);
    btnSave = Button(form, "btnSave", QStringLiteral("設定保存"), 296, 444, 80, 28);
    btnPrint = Button(form, "btnPrint", QStringLiteral("印刷"), 384, 444, 80, 28);
    btnClose = Button(form, "btnClose", QStringLiteral("閉じる"), 472, 444, 80, 28);

    QWidget::setTabOrder(cbxSource, cbxTemplateName);
    QWidget::setTabOrder(cbxTemplateName, bbtnSaveTemplate);
    QWidget::setTabOrder(bbtnSaveTemplate, bbtnDeleteTemplate);
    QWidget::setTabOrder(bbtnDeleteTemplate, lbxSrc);
    QWidget::setTabOrder(lbxSrc, bbtnSet);
    QWidget::setTabOrder(bbtnSet, bbtnDelete);
    QWidget::setTabOrder(bbtnDelete, bbtnAllDelete);
    QWidget::setTabOrder(bbtnAllDelete, lbxDest);
    QWidget::setTabOrder(lbxDest, btnPreview);
    QWidget::setTabOrder(btnPreview, btnSave);
    QWidget::setTabOrder(btnSave, btnPrint);
    QWidget::setTabOrder(btnPrint, btnClose);
}
