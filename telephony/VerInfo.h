// TVersionInfo: the modeless about box: the program's version, the maker's notice and web address,
// both telephony libraries with their device-kind counts, the telephone-book data month, the
// operating system and the free memory, refreshed every second.
#pragma once

#include "telephony/VerInfoUi.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <cstdint>
#include <optional>

class QLabel;
class QTimer;

// "Version 1.2.3", or "Version 1.2" when the release number is 0.
QString ProgramVersionText(int major, int minor, int release);
// ":  1.2.0.3" from the four bytes of a library version, highest first.
QString LibraryVersionText(std::uint32_t version);
// The device kinds of the optical-line library that the settings dialog offers: kind 241 only
// with UseBelleBox, kinds 256 to 259 only with UseOGW (on libraries that list them).
int OfferedOpticalKindCount(int listed, std::uint32_t version, bool useBelleBox, bool useOGW);
// ":  9", with " (Extend Mode)" in the extended listing.
QString KindCountText(int count, bool extend);
// The telephone-book data month from the first three bytes of its index file (year and month in
// binary-coded decimal); the shipped month when fewer bytes are given.
QString TelBookMonthText(const QByteArray &head);
// The distribution's name from os-release text (PRETTY_NAME, else NAME), empty when neither is set.
QString OsPrettyName(const QByteArray &osRelease);
// "<system>  [<kernel>]".
QString SystemLineText(const QString &system, const QString &kernel);

struct MemoryStatus
{
    std::uint64_t availableKB = 0;
    std::uint64_t totalKB = 0;
};
// Available and total memory from /proc/meminfo text; none when the total is missing.
std::optional<MemoryStatus> ParseMemInfo(const QByteArray &memInfo);
// "利用可能なメモリ:  1,234 / 5,678 (KB)" and "[21.7 %]".
QString MemoryLineText(const MemoryStatus &status);
QString MemoryPercentText(const MemoryStatus &status);

class TVersionInfo : public QDialog
{
    Q_OBJECT

public:
    explicit TVersionInfo(QWidget *owner);
    ~TVersionInfo() override;

    void tmrMemoryTimer();
    void lblUrlClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showLibrary(int index, QLabel *version, QLabel *kinds);

    TVersionInfoUi ui;
    QTimer *tmrMemory = nullptr;
};

// The open VersionInfo window, nullptr while none is open.
extern TVersionInfo *VersionInfo;
