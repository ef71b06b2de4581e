/*
 * Turns the chosen records of one source into CSV text in code page 932 with CR LF line ends, and
 * writes the destination file. ExportColumns turns the dialog's item list into output columns, and
 * ExportRows turns the picker's selection into row indexes. TExportWriter then fetches each record
 * by RecNo with one statement, formats every item by its rule and joins the columns with commas.
 * Result column positions are looked up by name on the first fetched record of a run and reused
 * for the rest. ExportStartBytes supplies the old file's bytes when appending, and WriteExportFile
 * replaces the destination with the result.
 */
#include "exchange/model/ExportWriter.h"

#include "common/app/AppError.h"
#include "common/app/Peers.h"
#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "common/records/DayNumbers.h"
#include "common/records/NoNumberReason.h"
#include "common/text/StrFunc.h"
#include "common/text/WideNameText.h"
#include "dictionary/Dlhyp.h"
#include "history/model/RecvHisQuery.h"
#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/RegularFile.h"
#include "registry/model/MeiboRecord.h"
#include "registry/model/RsvHisQuery.h"

#include <optional>

namespace {

const QString LineEnd = QStringLiteral("\r\n");

// A code column's number; nothing for an empty or other text, which no table lists.
std::optional<qint32> CodeOf(const FbField &field)
{
    bool ok = false;
    const qint32 code = TrimText(field.asString()).toInt(&ok);
    return ok ? std::optional(code) : std::nullopt;
}

template <class Text>
QString CodeText(const FbField &field, Text text)
{
    const auto code = CodeOf(field);
    // An empty or non-numeric cell gives empty text without calling the table function.
    return code ? text(*code) : QString();
}

QString BeforeCheckText(qint32 code)
{
    return code == 0 ? QStringLiteral("なし") : code == 1 ? QStringLiteral("あり") : QString();
}

} // namespace

QList<QList<int>> ExportColumns(const TExportItems &items)
{
    QList<QList<int>> columns;
    for (const TExportItem &entry : items) {
        // An entry with ColNo above 0 opens a new column, and the first entry always does, so
        // entries a, b, c with ColNo 1, 0, 2 give [[a, b], [c]].
        if (entry.ColNo > 0 || columns.isEmpty())
            columns.append(QList<int>());
        columns.last() << entry.ItemNo;
    }
    return columns;
}

QList<int> ExportRows(const IRecordList &picker, const TExportRequest &request)
{
    QList<int> rows;
    switch (request.DataSelect) {
    case dsList: {
        const int last = picker.LastSelectedIndex();
        // A negative SelectedIndex ends the loop at once and gives no rows; unselected rows
        // between the first and last selection are skipped.
        for (int row = picker.SelectedIndex(); row >= 0 && row <= last; ++row)
            if (picker.IsSelected(row))
                rows << row;
        break;
    }
    case dsRange:
        // RangeBegin and RangeEnd count from 1: a range of 3 to 5 gives rows 2, 3 and 4, and a
        // RangeBegin of 0 gives none.
        for (int row = request.RangeBegin - 1; row >= 0 && row < request.RangeEnd; ++row)
            rows << row;
        break;
    case dsAll:
        for (int row = 0; row < picker.Count(); ++row)
            rows << row;
        break;
    default:
        break;
    }
    return rows;
}

// The statement object is the same for every source; its SQL is set for each run in WriteRecords.
TExportWriter::TExportWriter(TDMQVDiner &dm, const TExportRequest &request)
    : dm(dm), request(request), statement(*dm.SQLCsmMeibo), rules(ExportItemRules(request.Source))
{}

TExportResult TExportWriter::WriteRecords(const IRecordList &picker, QByteArray &output)
{
    TExportResult result;
    if (request.Options.OutHeader)
        output += Cp932::FromUnicode(BuildHeaderLine()) + LineEnd.toLatin1();
    const QList<int> rows = ExportRows(picker, request);
    FbTransaction transaction(*dm.Database);
    statement.setSql(ExportFetchStatement(request.Source));
    // Cleared so that resolveColumns runs again on this run's first fetched record, since this
    // run's statement may differ from the last run's.
    itemColumns.clear();
    QString line;
    for (const int row : rows) {
        try {
            if (!BuildRecordLine(picker.RecNoAt(row), line))
                continue;
        } catch (const std::exception &) {
            // A record that cannot be read or formatted is left out, as a vanished one is.
            continue;
        }
        bool whole = true;
        // whole turns false when a character has no code page 932 form; the record is still
        // written and also counted.
        output += Cp932::FromUnicode(line, &whole);
        output += "\r\n";
        if (!whole)
            ++result.LossyRecords;
        ++result.Written;
        if (OnProgress)
            OnProgress();
    }
    statement.close();
    return result;
}

QString TExportWriter::BuildHeaderLine() const
{
    QStringList columns;
    for (const QList<int> &items : request.Columns) {
        QStringList names;
        for (const int item : items)
            names << RemoveSpacesW(request.ItemNames.value(item));
        columns << names.join(u'＋');
    }
    return columns.join(u',');
}

bool TExportWriter::BuildRecordLine(qint32 recNo, QString &line)
{
    statement.param(QStringLiteral("RecNo")).setInteger(recNo);
    statement.execute();
    // A record deleted since the list was shown returns no row; closing the statement lets the
    // next RecNo execute.
    if (statement.atEnd()) {
        statement.close();
        return false;
    }
    if (itemColumns.empty())
        resolveColumns();
    QStringList columns;
    for (const QList<int> &items : request.Columns) {
        QString value;
        for (const int item : items)
            value += FormatItemValue(item);
        // Items of one column are joined with nothing between them, and quoting wraps the whole
        // joined value.
        columns << (request.Options.BindDblQuote ? u'"' + value + u'"' : value);
    }
    statement.close();
    line = columns.join(u',');
    return true;
}

QString TExportWriter::FormatItemValue(int item) const
{
    if (item < 0 || item >= static_cast<int>(rules.size()))
        return {};
    const TExportItemRule &rule = rules[static_cast<std::size_t>(item)];
    // When a reservation's Customer column is null, every item read from the customer's row is
    // written empty.
    if (rule.OfCustomer && statement.field(customerColumn).isNull())
        return {};
    const TExportOptions &o = request.Options;
    const FbField field = statement.field(itemColumns[static_cast<std::size_t>(item)]);
    const auto date = [&o](const QDate &d) {
        return d.toString(o.EditDate ? QStringLiteral("yyyy/MM/dd") : QStringLiteral("yyyyMMdd"));
    };
    const auto money = [&o](qint64 value) { return o.EditMoney ? FormatThousands(value) : QString::number(value); };
    // Hyphens are added only when both the general hyphen option and the telephone option are on;
    // Pos below follows the same pairing.
    const auto tel = [&o](const QString &text) { return o.EditHyphen && o.EditTel ? FormatTelNo(text) : text; };
    switch (rule.Rule) {
    case TExportRule::Text:
        return TrimText(field.asString());
    case TExportRule::Lines:
        return field.asString().remove(LineEnd);
    case TExportRule::Name:
        return DecodeWideNameText(TrimText(field.asString()));
    case TExportRule::Tel:
        return tel(TrimText(field.asString()));
    case TExportRule::Pos: {
        const QString pos = TrimText(field.asString());
        return o.EditHyphen && o.EditPos ? PosDisplayText(pos) : pos;
    }
    case TExportRule::Date:
        return date(field.asDate());
    case TExportRule::Birth: {
        const QDate birth = field.asDate();
        // A birthday never entered holds the NotSetDate day number and is written empty instead of
        // as that date.
        return birth == DayNumberToDate(NotSetDate) ? QString() : date(birth);
    }
    case TExportRule::Time:
        return field.asDateTime().time().toString(o.EditTime ? QStringLiteral("hh:mm:ss") : QStringLiteral("hhmmss"));
    case TExportRule::Integer:
        return QString::number(field.asInteger());
    case TExportRule::Money:
        return money(field.asInteger());
    case TExportRule::Amount:
        // Reads Persons from the same row and passes it with this item's price to RsvHisAmount.
        return money(RsvHisAmount(static_cast<qint32>(statement.field(personsColumn).asInteger()),
                                  static_cast<qint32>(field.asInteger())));
    case TExportRule::Customer:
        return CustomerTypeText(TrimText(field.asString()));
    case TExportRule::JointOwner: {
        const qint64 owner = field.asInteger();
        // The owner number picks one of the six name columns, so an owner of 2 reads
        // Family2_Kanji; a null or out-of-range number gives empty text.
        if (field.isNull() || owner < 0 || owner > 5)
            return {};
        return DecodeWideNameText(TrimText(statement.field(jointOwnerColumns[owner]).asString()));
    }
    case TExportRule::JointPrint:
        // Only a code of exactly 1 prints; 0, any other number and non-numeric text give empty
        // text.
        return CodeOf(field) == 1 ? QStringLiteral("印刷") : QString();
    case TExportRule::BeforeCheck:
        return CodeText(field, BeforeCheckText);
    case TExportRule::UseType:
        return CodeText(field, UseTypeText);
    case TExportRule::Payment:
        return CodeText(field, PaymentText);
    case TExportRule::RecvTel: {
        const QString number = TrimText(field.asString());
        const QString reason = NoNumberReasonText(number);
        // A number that is one of the no-number letters is written as that letter's text instead
        // of as a telephone number.
        return reason.isEmpty() ? tel(number) : reason;
    }
    case TExportRule::NewRecv:
        return CodeText(field, NewRecvText);
    }
    return {};
}

int TExportWriter::column(const char *name) const
{
    const QString wanted = QString::fromLatin1(name);
    // Searches the result columns in order, ignoring case; returns -1 when no column has the name.
    for (int i = 0; i < statement.fieldCount(); ++i)
        if (statement.field(i).name().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TExportWriter::resolveColumns()
{
    // Looked up once per run: a name lookup per value would walk the row's columns every time.
    for (const TExportItemRule &rule : rules)
        itemColumns.push_back(column(rule.Column));
    personsColumn = column("Persons");
    customerColumn = column("Customer");
    for (int n = 0; n < 6; ++n)
        jointOwnerColumns[n] = column(JointOwnerColumns[n]);
}

QByteArray ExportStartBytes(const QString &fileName, bool append)
{
    if (!append)
        return {};
    QByteArray bytes;
    // When appending, the whole old file of any size is read, so the new lines follow it in the
    // one atomic write; a failed read throws.
    if (const RegularFileResult read = ReadRegularFile(fileName, AnyFileSize, bytes); !read)
        throw EAppError(fileName + LineEnd + read.reason);
    return bytes;
}

void WriteExportFile(const QString &fileName, const QByteArray &bytes, unsigned mode)
{
    QString reason;
    if (WriteFileAtomically(fileName, bytes, &reason, mode) != AtomicWriteResult::Written)
        throw EAppError(fileName + LineEnd + reason);
}

QString ExportCompletionText(int dataCount, const TExportResult &result)
{
    QString text =
        QStringLiteral("テキストファイルの出力が完了しました  \r\n\r\n対象件数 : %1 件  \r\n出力件数 : %2 件  ")
            .arg(dataCount)
            .arg(result.Written);
    // The line for records with replaced characters is added only when there was at least one.
    if (result.LossyRecords > 0)
        text += QStringLiteral("\r\nShift-JISにない文字を「?」で出力した件数 : %1 件  ").arg(result.LossyRecords);
    return text;
}
