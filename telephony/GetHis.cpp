/*
 * Imports call history: it reads the stored calls of the connected telephony adapter, or a CSV
 * text file when a hidden key chord is held with Save, and saves the selected rows into RecvHis.
 * Showing the dialog posts WM_GETHIS_START once; its handler asks the user, then readDevice fills
 * the list. records and the list's rows share indexes, since addRow appends to both and clearRows
 * empties both. btnSaveClick gathers the selected records, and SaveDeviceHistory turns each into a
 * date-time and number with DeviceHistoryCallOf and inserts them all in one transaction.
 * TDeviceHistoryList and its delegate add drag selection and paint the rows.
 */
#include "telephony/GetHis.h"

#include "common/app/Folders.h"
#include "common/app/HandlerGuard.h"
#include "common/app/ProductInfo.h"
#include "common/app/ProgramEvents.h"
#include "common/app/Settings.h"
#include "common/controls/DialogButtons.h"
#include "common/database/DBInfo.h"
#include "common/database/FbError.h"
#include "common/database/FbTransaction.h"
#include "common/records/NoNumberReason.h"
#include "common/text/StrFunc.h"
#include "common/ui/AppSub.h"
#include "common/ui/Hourglass.h"
#include "common/ui/MsgBoxPos.h"
#include "dictionary/Dlhyp.h"
#include "platform/Cp932.h"
#include "platform/FileDialog.h"
#include "platform/RegularFile.h"
#include "telephony/QVComm.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <vector>

// Set by the constructor and cleared by the destructor only while it still points to that dialog.
TGetRecvHis *GetRecvHis = nullptr;

namespace {

// A text line longer than this cannot hold the three short fields of a record.
constexpr qint64 MaxHistoryLineBytes = 1024;

QString FieldText(const char *field, std::size_t size)
{
    // Fields are fixed-size char arrays that need not end in a zero. strnlen stops at the field
    // size, so a full field is read without running past it.
    const auto length = strnlen(field, size);
    return Cp932::ToUnicode(field, static_cast<qsizetype>(length)).trimmed();
}

void CopyField(char *field, std::size_t size, const QString &text)
{
    // The field is zero-filled first, so shorter text leaves zero padding. Text that fills the
    // field exactly has no ending zero, which FieldText handles.
    std::memset(field, 0, size);
    const QByteArray bytes = Cp932::Cut(Cp932::FromUnicode(text), static_cast<int>(size));
    std::memcpy(field, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool AllDigits(const QString &text)
{
    // Only ASCII digits count, and empty text never passes.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Sunday 1 to Saturday 7.
int RecvWeekOf(const QDate &date)
{
    // Qt numbers the days Monday 1 to Sunday 7. The formula maps Sunday 7 to 1, Monday 1 to 2 and
    // Saturday 6 to 7.
    return date.dayOfWeek() % 7 + 1;
}

QString ChooseHistoryFile(QWidget *owner)
{
    FileDialogRequest request;
    request.kind = FileDialogKind::Open;
    request.filter = QStringLiteral("すべてのファイル (*.*)|*.*");
    request.initialFolder = SettingsFolder;
    // Only an existing file can be chosen.
    request.options = OFN_FILEMUSTEXIST;
    request.owner = owner;
    const FileDialogAnswer answer = ShowFileDialog(request);
    // The result is empty when the user cancels.
    return answer.accepted ? answer.fileName : QString();
}

} // namespace

int CountCsvSeparators(const QByteArray &line)
{
    int count = 0;
    // Each double quote toggles the quoted state, so commas between quotes do not count. For
    // example, a,"b,c",d gives 2.
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (Cp932::IsLeadByte(b)) {
            // A lead byte in the last position steps i past the end, which ends the loop.
            ++i; // the second byte is never a separator or a quote
            continue;
        }
        if (b == '"')
            quoted = !quoted;
        else if (b == ',' && !quoted)
            ++count;
    }
    return count;
}

DeviceHistoryRowTexts DeviceHistoryTexts(const TDeviceHistoryRec &record)
{
    DeviceHistoryRowTexts texts;
    texts.Date = FieldText(record.Date, sizeof record.Date);
    // Eight characters in YYYYMMDD form become YYYY/MM/DD; a date of any other length is shown as
    // stored.
    if (texts.Date.size() == 8)
        texts.Date = texts.Date.left(4) + u'/' + texts.Date.mid(4, 2) + u'/' + texts.Date.mid(6, 2);
    texts.Time = FieldText(record.Time, sizeof record.Time);
    // Six characters in HHMMSS form become HH:MM:SS, so 093005 becomes 09:30:05.
    if (texts.Time.size() == 6)
        texts.Time = texts.Time.left(2) + u':' + texts.Time.mid(2, 2) + u':' + texts.Time.mid(4, 2);
    const QString number = FieldText(record.Number, sizeof record.Number);
    const QString reason = NoNumberReasonText(number);
    // When NoNumberReasonText gives a reason for the number field, that reason is shown. Otherwise
    // an empty field stays empty and any other number is hyphenated by FormatTelNo.
    texts.Number = !reason.isEmpty() ? reason : number.isEmpty() ? QString() : FormatTelNo(number);
    return texts;
}

std::optional<DeviceHistoryCall> DeviceHistoryCallOf(const TDeviceHistoryRec &record)
{
    const QString date = FieldText(record.Date, sizeof record.Date);
    // The date must be exactly eight digits and a real calendar day; otherwise the record is
    // skipped, and SaveDeviceHistory counts it.
    if (date.size() != 8 || !AllDigits(date))
        return std::nullopt;
    const QDate day(date.left(4).toInt(), date.mid(4, 2).toInt(), date.mid(6, 2).toInt());
    if (!day.isValid())
        return std::nullopt;
    QTime time(0, 0);
    // A time whose length is not six is ignored, and midnight is used. A six-character time that
    // is not all digits, or is not a valid time such as 246000, rejects the record.
    if (const QString stored = FieldText(record.Time, sizeof record.Time); stored.size() == 6) {
        if (!AllDigits(stored))
            return std::nullopt;
        time = QTime(stored.left(2).toInt(), stored.mid(2, 2).toInt(), stored.mid(4, 2).toInt());
        if (!time.isValid())
            return std::nullopt;
    }
    QString tel = FieldText(record.Number, sizeof record.Number);
    // Only a number that starts with a digit loses its other characters, so 03-1234-5678 becomes
    // 0312345678. Text that starts otherwise, such as a reason, is kept as it is.
    if (!tel.isEmpty() && tel.front() >= u'0' && tel.front() <= u'9')
        tel = FilterChars(tel, FILTER_DIGITS);
    return DeviceHistoryCall{QDateTime(day, time), tel};
}

TDeviceHistoryRec DeviceHistoryRecord(const QString &number, const QString &date, const QString &time)
{
    TDeviceHistoryRec record;
    // Each text is cut to its field's size.
    CopyField(record.Number, sizeof record.Number, number);
    CopyField(record.Date, sizeof record.Date, date);
    CopyField(record.Time, sizeof record.Time, time);
    return record;
}

bool ReadDeviceHistoryFile(const QString &fileName, QList<TDeviceHistoryRec> &records)
{
    QFile file;
    // The result is false only when the file cannot be opened. Bad lines are skipped, so true may
    // come with no records.
    if (!OpenRegularFile(file, fileName))
        return false;
    while (!file.atEnd()) {
        // readLine(1025) returns at most 1024 bytes. A line therefore fits with its newline when
        // it has at most 1023 bytes before it, and a last line without a newline fits when the
        // file ends there.
        QByteArray line = file.readLine(MaxHistoryLineBytes + 1);
        if (!line.endsWith('\n') && !file.atEnd()) {
            // Too long for a record: skip the rest of it.
            while (!file.atEnd() && !file.readLine(MaxHistoryLineBytes + 1).endsWith('\n')) {
            }
            continue;
        }
        // Both LF and CRLF endings are removed.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        // Only lines with exactly two commas outside quotes, that is three fields, are kept.
        if (CountCsvSeparators(line) != 2)
            continue;
        QStringList parts{Cp932::ToUnicode(line)};
        SplitText(parts, 2, 2, 0, QStringLiteral(","));
        // The file's columns are date, time and number (parts 0, 1 and 2), while the record is
        // built in the order number, date, time.
        records.append(DeviceHistoryRecord(parts[2], parts[0], parts[1]));
    }
    return true;
}

DeviceHistorySaveResult SaveDeviceHistory(TDMQVDiner &dataModule, const QList<TDeviceHistoryRec> &records)
{
    DeviceHistorySaveResult result;
    FbConnection &db = *dataModule.Database;
    FbStatement &sql = *dataModule.SQLRecvHis;
    try {
        qint64 recNo = 0;
        {
            // This first transaction only reads the highest record number, and it ends at the
            // closing brace, before any insert.
            FbTransaction transaction(db);
            sql.setSql(QStringLiteral("EXECUTE PROCEDURE GetMaxRecNo_RecvHis"));
            sql.execute();
            recNo = sql.field(QStringLiteral("MaxRecNo")).asInteger();
        }
        FbTransaction transaction(db);
        sql.setSql(QStringLiteral(" INSERT INTO RecvHis (   RecNo, RecvDateTime, RecvWeek, Tel, NewRecv) VALUES (   "
                                  ":RecNo, :RecvDateTime, :RecvWeek, :Tel, :NewRecv)"));
        int saved = 0;
        // Records are inserted from last to first with rising numbers. If the procedure returns
        // 100, three valid records get 102, 101 and 100 in list order. Skipped records use no
        // number.
        for (qsizetype i = records.size() - 1; i >= 0; --i) {
            const auto call = DeviceHistoryCallOf(records[i]);
            if (!call) {
                ++result.skipped;
                continue;
            }
            sql.param(QStringLiteral("RecNo")).setInteger(recNo);
            sql.param(QStringLiteral("RecvDateTime")).setDateTime(call->RecvDateTime);
            sql.param(QStringLiteral("RecvWeek")).setInteger(RecvWeekOf(call->RecvDateTime.date()));
            sql.param(QStringLiteral("Tel")).setString(call->Tel);
            // Every saved row is marked with NewRecv 0.
            sql.param(QStringLiteral("NewRecv")).setString(QStringLiteral("0"));
            sql.execute();
            ++recNo;
            ++saved;
        }
        // When nothing was saved, the transaction is not committed.
        if (saved > 0)
            transaction.commit();
        result.saved = saved;
    } catch (const std::exception &) {
        // The transaction's guard has rolled the whole batch back.
        result.saved = 0;
        // Any std::exception counts as a failure of the whole batch. skipped keeps its count, but
        // callers check failed first.
        result.failed = true;
    }
    return result;
}

// The list of the device's calls: the dialog draws its rows and a drag with the left button
// selects a range, scrolling when the pointer leaves the rows.
class TDeviceHistoryList : public QTreeWidget
{
public:
    explicit TDeviceHistoryList(QWidget *parent) : QTreeWidget(parent) {}

    bool inDrag(int row) const
    {
        // True for the rows between dragAnchor and dragEnd, in either direction, while a drag
        // runs; -1 means no drag. The delegate paints these rows highlighted before the selection
        // changes.
        return dragAnchor >= 0 && row >= std::min(dragAnchor, dragEnd) && row <= std::max(dragAnchor, dragEnd);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton) {
            QTreeWidget::mousePressEvent(event);
            return;
        }
        if (topLevelItemCount() > 0 && selectedItems().isEmpty() && currentItem())
            currentItem()->setSelected(true);
        QTreeWidget::mousePressEvent(event);
        // A press on empty space below the rows starts no drag.
        if (QTreeWidgetItem *item = itemAt(event->position().toPoint())) {
            dragAnchor = dragEnd = indexOfTopLevelItem(item);
            dragModifiers = event->modifiers();
        }
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        // During a drag the base class never sees the moves, so its own drag selection does not
        // run.
        if (dragAnchor < 0 || !(event->buttons() & Qt::LeftButton)) {
            QTreeWidget::mouseMoveEvent(event);
            return;
        }
        const int y = qRound(event->position().y());
        // x is taken in the first column, so itemAt finds a row even when the pointer is beside
        // the columns.
        const int x = header()->sectionPosition(0) + 1; // inside the first column
        QScrollBar *bar = verticalScrollBar();
        // Above the rows, each move event scrolls one row up (ScrollPerItem) and extends the drag
        // to the top visible row.
        if (y < 0) {
            bar->setValue(bar->value() - 1);
            if (QTreeWidgetItem *top = itemAt(x, 0))
                dragEnd = indexOfTopLevelItem(top);
        } else if (y >= viewport()->height()) {
            bar->setValue(bar->value() + 1);
            QTreeWidgetItem *bottom = itemAt(x, viewport()->height() - 1);
            // When no row sits at the bottom edge because the rows end above it, the drag ends at
            // the last row.
            dragEnd = bottom ? indexOfTopLevelItem(bottom) : topLevelItemCount() - 1;
        } else if (QTreeWidgetItem *item = itemAt(x, y)) {
            dragEnd = indexOfTopLevelItem(item);
        }
        // The repaint lets the delegate show the new drag range.
        viewport()->update();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The base handler runs first, so after a plain click its selection stands.
        QTreeWidget::mouseReleaseEvent(event);
        if (event->button() != Qt::LeftButton || dragAnchor < 0)
            return;
        // A plain click keeps the list's own selection (Ctrl and Shift clicks included).
        if (dragEnd != dragAnchor) {
            // Without Ctrl, the dragged range replaces the selection; with Ctrl, it is added to
            // it.
            if (!(dragModifiers & Qt::ControlModifier))
                clearSelection();
            for (int row = std::min(dragAnchor, dragEnd); row <= std::max(dragAnchor, dragEnd); ++row)
                topLevelItem(row)->setSelected(true);
            // The drag's end becomes current without changing the selection again.
            setCurrentItem(topLevelItem(dragEnd), 0, QItemSelectionModel::NoUpdate);
        }
        dragAnchor = dragEnd = -1;
        viewport()->update();
    }

private:
    int dragAnchor = -1;
    int dragEnd = -1;
    // These are the modifiers held at the press, not at the release.
    Qt::KeyboardModifiers dragModifiers;
};

namespace {

// Each cell: highlight colours for selected rows and rows inside a running drag, the text inset
// by 6 pixels, cut with an ellipsis, on one line; "No" right-aligned.
class DeviceHistoryDelegate : public QStyledItemDelegate
{
public:
    explicit DeviceHistoryDelegate(TDeviceHistoryList *list) : QStyledItemDelegate(list), list(list) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Rows inside a running drag look selected before they are.
        const bool highlighted = option.state.testFlag(QStyle::State_Selected) || list->inDrag(index.row());
        const QPalette &palette = option.palette;
        painter->save();
        painter->fillRect(option.rect, palette.color(highlighted ? QPalette::Highlight : QPalette::Base));
        painter->setPen(palette.color(highlighted ? QPalette::HighlightedText : QPalette::Text));
        const int inset = ScaleDpi(6);
        const QRect textRect = option.rect.adjusted(inset, 0, -inset, 0);
        const QString text = option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, textRect.width());
        const Qt::Alignment horizontal = index.column() == 0 ? Qt::AlignRight : Qt::AlignLeft;
        painter->setFont(option.font);
        painter->drawText(textRect, static_cast<int>(horizontal | Qt::AlignVCenter | Qt::TextSingleLine), text);
        painter->restore();
    }

private:
    TDeviceHistoryList *list;
};

} // namespace

TGetRecvHis::TGetRecvHis(QWidget *owner) : QDialog(owner)
{
    GetRecvHis = this;
    setObjectName(QStringLiteral("GetRecvHis"));
    setWindowTitle(QStringLiteral("着信履歴取り込み"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("着信履歴一覧"), this);
    auto *groupLayout = new QVBoxLayout(group);
    lvRecvHis = new TDeviceHistoryList(group);
    lvRecvHis->setObjectName(QStringLiteral("lvRecvHis"));
    lvRecvHis->setRootIsDecorated(false);
    lvRecvHis->setUniformRowHeights(true);
    lvRecvHis->setAllColumnsShowFocus(true);
    lvRecvHis->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvRecvHis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvRecvHis->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    lvRecvHis->setItemDelegate(new DeviceHistoryDelegate(lvRecvHis));
    QFont listFont = font();
    // The list font is 15 pixels, whatever the size of the dialog's 9-point font.
    listFont.setPixelSize(15);
    lvRecvHis->setFont(listFont);
    lvRecvHis->setHeaderLabels(
        {QStringLiteral("No"), QStringLiteral("日付"), QStringLiteral("時刻"), QStringLiteral("電話番号")});
    lvRecvHis->header()->setSectionsClickable(false);
    lvRecvHis->header()->setStretchLastSection(false);
    lvRecvHis->headerItem()->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    const int widths[] = {32, 92, 68, 120};
    int total = 0;
    for (int column = 0; column < 4; ++column) {
        lvRecvHis->setColumnWidth(column, ScaleDpi(widths[column]));
        total += ScaleDpi(widths[column]);
    }
    // The minimum width is the column sum plus 24 scaled pixels: 32+92+68+120=312, so 336 at 100%.
    lvRecvHis->setMinimumSize(total + ScaleDpi(24), ScaleDpi(300));
    // This filter on the list handles Enter; the application-wide filter below tracks the chord
    // keys.
    lvRecvHis->installEventFilter(this);
    groupLayout->addWidget(lvRecvHis);
    layout->addWidget(group);

    btnSave = DialogButton(this, "btnSave", QStringLiteral("保存"));
    btnClose = DialogButton(this, "btnClose", QStringLiteral("閉じる"));
    layout->addLayout(RightButtonRow({btnSave, btnClose}));
    connect(btnSave, &QPushButton::clicked, this, Guarded(this, &TGetRecvHis::btnSaveClick));
    connect(btnClose, &QPushButton::clicked, this, Guarded(this, &QDialog::reject));

    // The handler runs when the message posted by showEvent arrives, that is, after the dialog is
    // on screen.
    messages.setHandler(WM_GETHIS_START, [this](WindowMessage &m) { WMGetHisStart(m); });
    // The hidden chord's letter key is pressed wherever the focus is.
    qApp->installEventFilter(this);
}

TGetRecvHis::~TGetRecvHis()
{
    // The application-wide filter is removed so that qApp stops calling a destroyed dialog.
    qApp->removeEventFilter(this);
    lvRecvHis->removeEventFilter(this);
    if (GetRecvHis == this)
        GetRecvHis = nullptr;
}

void TGetRecvHis::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // started limits the prompt to the first show; later shows post nothing.
    if (!started) {
        started = true;
        // The message is posted, not called directly, so the prompt runs after showEvent has
        // returned.
        PostMessage(messages.handle(), WM_GETHIS_START, 0, 0);
    }
}

bool TGetRecvHis::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool chordKey =
            key->key() == Qt::Key_F || (key->key() == Qt::Key_6 && key->modifiers().testFlag(Qt::KeypadModifier));
        if (chordKey && !key->isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress)
                keysDown.insert(key->key());
            else
                keysDown.remove(key->key());
        }
        // Enter in the list moves focus rather than acting on a button.
        if (watched == lvRecvHis && event->type() == QEvent::KeyPress &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            lvRecvHisEnter();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TGetRecvHis::chordHeld() const
{
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // The chord counts as held when a chord key is down and Shift, Ctrl and Alt are all pressed at
    // this moment, for example Ctrl+Alt+Shift+F.
    return !keysDown.isEmpty() && (QGuiApplication::queryKeyboardModifiers() & all) == all;
}

void TGetRecvHis::lvRecvHisEnter()
{
    (lvRecvHis->topLevelItemCount() > 0 ? btnSave : btnClose)->setFocus();
}

void TGetRecvHis::clearRows()
{
    records.clear();
    lvRecvHis->clear();
}

void TGetRecvHis::addRow(const TDeviceHistoryRec &record)
{
    records.append(record);
    const DeviceHistoryRowTexts texts = DeviceHistoryTexts(record);
    auto *item =
        new QTreeWidgetItem(lvRecvHis, {QString::number(records.size()), texts.Date, texts.Time, texts.Number});
    item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
}

void TGetRecvHis::selectFirstRow()
{
    if (lvRecvHis->topLevelItemCount() == 0)
        return;
    // In extended selection, setCurrentItem also selects row 0.
    lvRecvHis->setCurrentItem(lvRecvHis->topLevelItem(0));
    lvRecvHis->setFocus();
}

void TGetRecvHis::WMGetHisStart(WindowMessage &)
{
    const int answer = MessageBoxPos(this,
                                     QStringLiteral("接続機器から着信履歴を読み込みます  \r\nよろしいですか？  \r\n\r\n"
                                                    "※機器構成によっては時間がかかることがあります  \r\n"
                                                    "　また読み込み中は着信を確認できません  "),
                                     ProductTitle(), MB_YESNO | MB_ICONQUESTION, MBP_CENTER_OWNER);
    // Any answer other than Yes leaves the list empty and puts focus on Close.
    if (answer != IDYES) {
        btnClose->setFocus();
        return;
    }
    readDevice();
}

void TGetRecvHis::readDevice()
{
    // Held in an optional so the hourglass can end before the message box appears.
    std::optional<HourglassCursor> hourglass(std::in_place);
    std::int32_t capacity = 0;
    if (CommDLL) {
        const auto &kinds = CommDLL->KindList();
        const auto it =
            std::find_if(kinds.begin(), kinds.end(), [](const TAdapterKind &k) { return k.Kind == Adapter; });
        if (it != kinds.end())
            capacity = std::max<std::int32_t>(it->HistoryCapacity, 0);
    }
    std::vector<TDeviceHistoryRec> buffer(static_cast<std::size_t>(capacity), TDeviceHistoryRec{});
    // count starts at the buffer's capacity, and one row is added for each record in the count
    // that GetHistory leaves in it.
    std::int32_t count = capacity;
    // Without the library, the read counts as failed.
    const bool ok = CommDLL && CommDLL->GetHistory(Adapter, count, buffer.data());
    hourglass.reset();
    if (!ok) {
        MessageBoxPos(this, QStringLiteral("着信履歴が読み込めませんでした  "), ProductTitle(),
                      MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
        btnClose->setFocus();
        return;
    }
    for (std::int32_t i = 0; i < count; ++i)
        addRow(buffer[static_cast<std::size_t>(i)]);
    selectFirstRow();
}

void TGetRecvHis::loadFromTextFile()
{
    // The list is emptied before a file is chosen, so cancelling leaves it empty.
    clearRows();
    const QString fileName = ChooseHistoryFile(this);
    if (fileName.isEmpty())
        return;
    QList<TDeviceHistoryRec> read;
    // The result is not checked, so a file that cannot be opened gives an empty list, just as one
    // with no valid lines does.
    ReadDeviceHistoryFile(fileName, read);
    for (const TDeviceHistoryRec &record : read)
        addRow(record);
    selectFirstRow();
}

void TGetRecvHis::btnSaveClick()
{
    // While the chord is held, Save loads a text file instead of saving.
    if (chordHeld()) {
        loadFromTextFile();
        return;
    }
    QList<TDeviceHistoryRec> selected;
    for (int row = 0; row < lvRecvHis->topLevelItemCount(); ++row)
        if (lvRecvHis->topLevelItem(row)->isSelected())
            selected.append(records[row]);
    if (selected.isEmpty()) {
        (lvRecvHis->topLevelItemCount() > 0 ? static_cast<QWidget *>(lvRecvHis) : btnClose)->setFocus();
        return;
    }
    const QString question = QString::number(selected.size()) +
                             QStringLiteral("件のデータを着信対応履歴として保存します  \r\nよろしいですか？  ");
    if (MessageBoxPos(this, question, ProductTitle(), MB_YESNO | MB_ICONQUESTION, MBP_CENTER_OWNER) != IDYES)
        return;
    std::optional<HourglassCursor> hourglass(std::in_place);
    DeviceHistorySaveResult result;
    // With no connected database, the save counts as failed without touching the database.
    if (DMQVDiner && DMQVDiner->Database && DMQVDiner->Database->connected())
        result = SaveDeviceHistory(*DMQVDiner, selected);
    else
        result.failed = true;
    if (result.saved > 0)
        emit ProgramEvents::instance().callStored(-1);
    hourglass.reset();
    if (result.failed) {
        // The rows stay in the list and selected, so that saving can be tried again.
        MessageBoxPos(this, QStringLiteral("着信履歴が保存できませんでした  \r\n1件も保存していません  "),
                      ProductTitle(), MB_OK | MB_ICONERROR, MBP_CENTER_OWNER);
        return;
    }
    QString text = QString::number(result.saved) + QStringLiteral("件保存しました  ");
    // Records rejected by DeviceHistoryCallOf are reported: 5 selected with 2 bad dates gives 3
    // saved and 2 not saved.
    if (result.skipped > 0)
        text += QStringLiteral("\r\n日付か時刻が正しくない") + QString::number(result.skipped) +
                QStringLiteral("件は保存していません  ");
    MessageBoxPos(this, text, ProductTitle(), MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
    // The dialog closes after any save that did not fail, even when every row was skipped and 0
    // were saved.
    accept();
}
