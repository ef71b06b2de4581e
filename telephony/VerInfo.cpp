/*
 * Supplies the about window. Free functions turn raw inputs (version numbers, a library's version
 * word, file heads, os-release and /proc/meminfo text) into the text of each line. TVersionInfo
 * reads those inputs once in its constructor and then refreshes the memory line and bar from a
 * one-second timer. While it lives, the window registers itself in the global VersionInfo, and it
 * deletes itself when closed. The address label works as a link through an event filter that opens
 * the maker's address on a left-button release.
 */
#include "telephony/VerInfo.h"

#include "common/app/Folders.h"
#include "common/app/HandlerGuard.h"
#include "common/app/ProductInfo.h"
#include "common/app/Settings.h"
#include "telephony/QVComm.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <cmath>

// Set by the constructor and cleared by the destructor of the window it points to.
TVersionInfo *VersionInfo = nullptr;

namespace {

const QString MakerNotice = QStringLiteral("Copyright (C) 2026 Quillo Co., Ltd. All rights reserved.");
const QString MakerUrl = QStringLiteral("https://www.quillo.example/qvdiner/");
// Shown when the telephone-book index file cannot be read or holds fewer than three bytes.
const QString ShippedTelBookMonth = QStringLiteral("2015年8月");

// Thousands separated by commas, as the memory line shows its figures.
QString Grouped(std::uint64_t value)
{
    // Commas go in from the right every three digits: 1234567 becomes 1234,567 and then 1,234,567;
    // the loop stops before position 0, so no leading comma is added.
    QString digits = QString::number(value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

std::optional<MemoryStatus> ReadMemoryStatus()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    // When the file cannot be opened there is no status, and the timer leaves the previous figures
    // on screen.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ParseMemInfo(file.read(64 * 1024));
}

QByteArray ReadHead(const QString &fileName, qint64 size)
{
    QFile file(fileName);
    // An empty array on failure, which TelBookMonthText and OsPrettyName treat as having no data.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(size);
}

} // namespace

QString ProgramVersionText(int major, int minor, int release)
{
    if (release != 0)
        return QStringLiteral("Version %1.%2.%3").arg(major).arg(minor).arg(release);
    return QStringLiteral("Version %1.%2").arg(major).arg(minor);
}

QString LibraryVersionText(std::uint32_t version)
{
    // Each byte of the 32-bit word becomes one dotted part, highest byte first: 0x01000004 shows
    // as 1.0.0.4.
    return QStringLiteral(":  %1.%2.%3.%4")
        .arg(version >> 24)
        .arg((version >> 16) & 0xFF)
        .arg((version >> 8) & 0xFF)
        .arg(version & 0xFF);
}

int OfferedOpticalKindCount(int listed, std::uint32_t version, bool useBelleBox, bool useOGW)
{
    int count = listed;
    if (version >= 0x01000004u) {
        if (!useBelleBox)
            count -= 1;
        if (!useOGW)
            count -= 4;
    } else if (version == 0x01000003u && !useBelleBox) {
        count -= 1;
    }
    return count;
}

QString KindCountText(int count, bool extend)
{
    QString text = QStringLiteral(":  %1").arg(count);
    if (extend)
        text += QStringLiteral(" (Extend Mode)");
    return text;
}

QString TelBookMonthText(const QByteArray &head)
{
    if (head.size() < 3)
        return ShippedTelBookMonth;
    const auto byte = [&](int i) { return static_cast<unsigned char>(head[i]); };
    // The first two bytes print as two zero-padded hex digits each, so one decimal digit per
    // nibble reads back as the four digits of the year; the third byte prints unpadded, so a
    // one-digit month has no leading zero. toUpper only matters for nibbles above 9.
    return QStringLiteral("%1%2年%3月")
        .arg(byte(0), 2, 16, QChar(u'0'))
        .arg(byte(1), 2, 16, QChar(u'0'))
        .arg(byte(2), 0, 16)
        .toUpper();
}

QString OsPrettyName(const QByteArray &osRelease)
{
    QString pretty;
    QString name;
    // Lines with no '=' or with '=' first are skipped; a value wrapped in matching single or
    // double quotes loses them, and a later line with the same key replaces the earlier one.
    for (const QByteArray &raw : osRelease.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        const QString key = line.left(eq);
        if (key == QStringLiteral("PRETTY_NAME"))
            pretty = value;
        else if (key == QStringLiteral("NAME"))
            name = value;
    }
    // NAME is used only when PRETTY_NAME is missing or empty; both missing gives an empty string.
    return pretty.isEmpty() ? name : pretty;
}

QString SystemLineText(const QString &system, const QString &kernel)
{
    return QStringLiteral("%1  [%2]").arg(system, kernel.trimmed());
}

std::optional<MemoryStatus> ParseMemInfo(const QByteArray &memInfo)
{
    std::optional<std::uint64_t> total, available, free, buffers, cached;
    // Each line is split at its first colon, and the first field after spaces are collapsed is the
    // number, so "MemTotal:  8000000 kB" gives 8000000; a line whose first field is not a number
    // is skipped.
    for (const QByteArray &line : memInfo.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray key = line.left(colon);
        const QList<QByteArray> fields = line.mid(colon + 1).simplified().split(' ');
        bool ok = false;
        const std::uint64_t value = fields.value(0).toULongLong(&ok);
        if (!ok)
            continue;
        if (key == "MemTotal")
            total = value;
        else if (key == "MemAvailable")
            available = value;
        else if (key == "MemFree")
            free = value;
        else if (key == "Buffers")
            buffers = value;
        else if (key == "Cached")
            cached = value;
    }
    // A missing or zero total yields no status, so later code never divides by zero.
    if (!total || *total == 0)
        return std::nullopt;
    // Older kernels lack MemAvailable; free memory and the caches come closest.
    const std::uint64_t avail = available ? *available : free.value_or(0) + buffers.value_or(0) + cached.value_or(0);
    // Without MemAvailable, MemFree 100, Buffers 20 and Cached 30 give 150; the result is capped
    // at the total, so available never exceeds it.
    return MemoryStatus{std::min(avail, *total), *total};
}

QString MemoryLineText(const MemoryStatus &status)
{
    return QStringLiteral("利用可能なメモリ:  %1 / %2 (KB)").arg(Grouped(status.availableKB), Grouped(status.totalKB));
}

QString MemoryPercentText(const MemoryStatus &status)
{
    // A zero total shows 0.0; 512000 available of 2048000 shows 25.0.
    const double percent = status.totalKB == 0
                               ? 0.0
                               : static_cast<double>(status.availableKB) / static_cast<double>(status.totalKB) * 100.0;
    return QStringLiteral("[") + QString::number(percent, 'f', 1) + QStringLiteral(" %]");
}

TVersionInfo::TVersionInfo(QWidget *owner) : QDialog(owner)
{
    VersionInfo = this;
    // Closing through OK destroys the window, and the destructor then clears VersionInfo.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    ui.setupUi(this);
    ui.lblVersion->setText(ProgramVersionText(QVD_VERSION_MAJOR, QVD_VERSION_MINOR, QVD_VERSION_PATCH));
    ui.lblCopyright->setText(MakerNotice);
    ui.lblUrl->setText(MakerUrl);
    // The label has no click signal, so this object's eventFilter catches its mouse releases; the
    // filter is removed again in the destructor.
    ui.lblUrl->installEventFilter(this);
    // Index 0 and index 1 select the two libraries; only index 1 has its kind count reduced in
    // showLibrary.
    showLibrary(0, ui.lblQVComm3Version, ui.lblQVComm3Kinds);
    showLibrary(1, ui.lblQVComm3ipVersion, ui.lblQVComm3ipKinds);
    // Only the first three bytes of the index file are needed for the month.
    ui.lblTelBookDate->setText(QStringLiteral(":  ") +
                               TelBookMonthText(ReadHead(ProgramFolder + QStringLiteral("Dic/Dbt06i"), 3)));
    const QString system = OsPrettyName(ReadHead(QStringLiteral("/etc/os-release"), 64 * 1024));
    ui.lblOS->setText(
        SystemLineText(system.isEmpty() ? QSysInfo::prettyProductName() : system, QSysInfo::kernelVersion()));
    connect(ui.btnOK, &QPushButton::clicked, this, Guarded([this] { close(); }));

    // Run once before the timer starts, so the memory line and bar are filled at once rather than
    // a second later.
    tmrMemoryTimer();
    tmrMemory = new QTimer(this);
    tmrMemory->setObjectName(QStringLiteral("tmrMemory"));
    tmrMemory->setInterval(1000);
    connect(tmrMemory, &QTimer::timeout, this, Guarded(this, &TVersionInfo::tmrMemoryTimer));
    tmrMemory->start();
}

TVersionInfo::~TVersionInfo()
{
    ui.lblUrl->removeEventFilter(this);
    // Cleared only while it still points at this window, so a newer window that registered later
    // keeps its entry.
    if (VersionInfo == this)
        VersionInfo = nullptr;
}

void TVersionInfo::showLibrary(int index, QLabel *version, QLabel *kinds)
{
    // A library that cannot be loaded has shown its own box; it shows no version and no kinds.
    auto dll = TQVCommDLL::Create(this, index);
    if (!dll) {
        kinds->setText(KindCountText(0, AdapterExtend));
        return;
    }
    const auto libraryVersion = static_cast<std::uint32_t>(dll->GetVersion());
    version->setText(LibraryVersionText(libraryVersion));
    // The extended mode is set before the kinds are loaded, and the same flag marks the count
    // label.
    dll->SetExtend(AdapterExtend);
    // A failed LoadKinds counts as zero kinds.
    int count = dll->LoadKinds() ? static_cast<int>(dll->KindList().size()) : 0;
    if (index == 1)
        count = OfferedOpticalKindCount(count, libraryVersion, UseBelleBox, UseOGW);
    kinds->setText(KindCountText(count, AdapterExtend));
}

void TVersionInfo::tmrMemoryTimer()
{
    const auto status = ReadMemoryStatus();
    // On a failed read, the previous text and bar stay as they were.
    if (!status)
        return;
    ui.lblMemory->setText(MemoryLineText(*status));
    // The bar counts KB, which keeps the largest memories inside its range.
    ui.pbMemory->setRange(0, static_cast<int>(std::min<std::uint64_t>(status->totalKB, INT_MAX)));
    // The value is clamped like the range, because QProgressBar takes int.
    ui.pbMemory->setValue(static_cast<int>(std::min<std::uint64_t>(status->availableKB, INT_MAX)));
    ui.lblMemoryPercent->setText(MemoryPercentText(*status));
}

void TVersionInfo::lblUrlClick()
{
    QDesktopServices::openUrl(QUrl(MakerUrl));
}

bool TVersionInfo::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on the address label opens the address and is consumed by
    // returning true; any other event goes on to QDialog.
    if (watched == ui.lblUrl && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        lblUrlClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
