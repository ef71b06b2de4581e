/*
 * Finds the map program's data folder, loads its two libraries, works out a map mesh from a
 * telephone number or a latitude and longitude, and opens the map window on it. FindAtlasMateData
 * must set AtlasMateDataFolder before ShowMap, since the telephone lookup passes that folder to
 * the library. SetParams stores the request and chooses the mode, and ShowMap then loads the
 * libraries, asks targetMesh for the mesh, opens the window and reads the mesh's coordinates back
 * into position. Coordinates travel as milliseconds of arc, split into degrees, minutes, seconds
 * and milliseconds for the library and joined again afterwards.
 */
#include "maps/AtlasMate.h"

#include "common/app/DriveList.h"
#include "common/ui/AppSub.h"
#include "maps/MapUnits.h"
#include "platform/Cp932.h"
#include "platform/Drives.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Set only by FindAtlasMateData, always with a trailing '/'.
QString AtlasMateDataFolder;

namespace {

// The order matches the entry names given to LoadMapLibrary for atm95, and these values index its
// entries.
enum Entry { CreateWindow2, MeshToBearings, BearingsToMesh };

QString DataFolderBelow(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("dtmp")) + u'/';
}

QString VolumeLabel(const QString &root)
{
    // The root must match exactly; if no drive matches, the label is empty.
    for (const MountedDrive &drive : CurrentDriveSource().drives())
        if (drive.root == root)
            return drive.label;
    return {};
}

// The mesh of DTMapAdrs's answer; false when a field is not a number of its kind.
bool MeshOfAnswer(const TDTMapAdrsRec &rec, TAtlasMesh &mesh)
{
    // The mesh code is a fixed-size byte field read as hex in three parts of 4, 2 and 2 digits, so
    // "1A2B" as the first part gives 6699. The last two fields are decimal after trimming.
    const QByteArray code(rec.MeshCode, sizeof rec.MeshCode);
    bool ok1 = false, ok2 = false, ok3 = false, ok4 = false, ok5 = false;
    const int first = code.mid(0, 4).toInt(&ok1, 16);
    const int second = code.mid(4, 2).toInt(&ok2, 16);
    const int third = code.mid(6, 2).toInt(&ok3, 16);
    const qint32 fourth = QByteArray(rec.Mesh4, sizeof rec.Mesh4).trimmed().toInt(&ok4);
    const qint32 fifth = QByteArray(rec.Mesh5, sizeof rec.Mesh5).trimmed().toInt(&ok5);
    // On any bad field the mesh is left as the caller set it, which targetMesh has zeroed.
    if (!(ok1 && ok2 && ok3 && ok4 && ok5))
        return false;
    mesh.Mesh1 = static_cast<std::int16_t>(first);
    mesh.Mesh2 = static_cast<std::uint8_t>(second);
    mesh.Mesh3 = static_cast<std::uint8_t>(third);
    mesh.Mesh4 = fourth;
    mesh.Mesh5 = fifth;
    return true;
}

// targetMesh treats an all-zero mesh as one the map cannot show.
bool IsZero(const TAtlasMesh &mesh)
{
    return mesh.Mesh1 == 0 && mesh.Mesh2 == 0 && mesh.Mesh3 == 0 && mesh.Mesh4 == 0 && mesh.Mesh5 == 0;
}

void SplitMsec(std::int32_t msec, std::uint16_t &degrees, std::uint16_t &minutes, std::uint16_t &seconds,
               std::uint16_t &millis)
{
    // For example, 127800000 gives 35 degrees, 30 minutes, 0 seconds and 0 milliseconds.
    const auto value = static_cast<quint32>(msec);
    degrees = static_cast<std::uint16_t>(value / 3600000);
    minutes = static_cast<std::uint16_t>(value % 3600000 / 60000);
    seconds = static_cast<std::uint16_t>(value % 60000 / 1000);
    millis = static_cast<std::uint16_t>(value % 1000);
}

std::int32_t JoinMsec(std::uint16_t degrees, std::uint16_t minutes, std::uint16_t seconds, std::uint16_t millis)
{
    // This is the inverse of SplitMsec: 35, 30, 0 and 0 give 127800000 again.
    return static_cast<std::int32_t>(degrees * 3600000u + minutes * 60000u + seconds * 1000u + millis);
}

} // namespace

bool FindAtlasMateData()
{
    // The newer registry entry is tried first, and the first non-empty exe path wins; the data
    // folder is dtmp beside that program.
    for (const char *version : {"5.0", "4.0"}) {
        RegistryKey key;
        if (!key.OpenReadOnly(RegistryRoot::LocalMachine,
                              QStringLiteral("SOFTWARE\\SSY\\AtlasMate95\\%1\\program").arg(QLatin1String(version))))
            continue;
        const QString exe = key.ReadString(QStringLiteral("exe")).trimmed();
        if (!exe.isEmpty()) {
            AtlasMateDataFolder = DataFolderBelow(QFileInfo(exe).path());
            return true;
        }
    }
    // Otherwise a drive whose label, trimmed and lowercased, matches is used, with dtmp on its
    // root.
    for (int i = 0; i < DriveCount; ++i) {
        if (VolumeLabel(DriveList[i]).trimmed().toLower() == QStringLiteral("atlasmate")) {
            AtlasMateDataFolder = DataFolderBelow(DriveList[i]);
            return true;
        }
    }
    // When nothing is found, AtlasMateDataFolder keeps its earlier value.
    return false;
}

void TAtlasMateView::SetParams(const TMapSearchParams &params)
{
    // position starts as the request and changes only when the map shows a mesh whose coordinates
    // can be read back.
    request = {params.Latitude, params.Longitude};
    tel = params.Tel;
    position = request;
    mode = MapFallbackMode(params, tel);
}

bool TAtlasMateView::loadLibraries()
{
    // A library file that is not there at all is passed over silently.
    const bool atlas = LoadMapLibrary(atm95, dllFolder, QStringLiteral("Atm95"),
                                      {"AtlasCreateWindow2", "AtlasMeshToBearings", "AtlasBearingsToMesh"});
    const bool dtmap = LoadMapLibrary(dtmap32, dllFolder, QStringLiteral("DTMap32"), {"DTMapAdrs"});
    return atlas && dtmap;
}

bool TAtlasMateView::targetMesh(TAtlasMesh &mesh)
{
    // The mesh is zeroed first, so every path that fails leaves a zero mesh.
    mesh = {};
    if (mode == MapModeText) {
        TDTMapAdrsRec rec{};
        const QByteArray number = Cp932::FromUnicode(tel);
        const QByteArray folder = QFile::encodeName(AtlasMateDataFolder);
        // The number goes in as CP932 and the folder in the file-system encoding, both as
        // null-terminated bytes; the library fills rec.
        const std::int32_t code = dtmap32.entry<DTMapAdrsProc>(0)(number.constData(), &rec, folder.constData());
        switch (code) {
        // Codes 0 and 1 go on to read the mesh, with 1 showing a message first; every other code
        // shows a message and stops.
        case 0:
            break;
        case 1:
            Inform(QStringLiteral("電話番号で該当する座標が求められませんでした\r\n付近の地図を表示します"));
            break;
        case 3:
            Inform(QStringLiteral("CD-ROMが違います"));
            return false;
        case 4:
            Inform(QStringLiteral("電話番号に誤りがあります"));
            return false;
        case 8:
            Report(QStringLiteral("該当するデータが見つかりません"), MB_ICONWARNING);
            return false;
        default:
            Report(QStringLiteral("DTMapAdrs (DTMap32.dll) Call Error\r\nRC = %1").arg(code), MB_ICONERROR);
            return false;
        }
        // A mesh text the map could not read shows no map.
        return MeshOfAnswer(rec, mesh) && !IsZero(mesh);
    }
    TAtlasBearings bearings{};
    SplitMsec(request.Longitude, bearings.LonDegrees, bearings.LonMinutes, bearings.LonSeconds, bearings.LonMsec);
    SplitMsec(request.Latitude, bearings.LatDegrees, bearings.LatMinutes, bearings.LatSeconds, bearings.LatMsec);
    // The conversion's result is not checked; a mesh left at zero counts as nothing found.
    atm95.entry<AtlasBearingsToMeshProc>(BearingsToMesh)(&mesh, &bearings, 1);
    return !IsZero(mesh);
}

void TAtlasMateView::ShowMap()
{
    if (loadLibraries()) {
        TAtlasWindowRec rec{};
        if (targetMesh(rec.Mesh)) {
            rec.Value1 = 10;
            rec.Value2 = 0;
            // A non-zero result shows a message, and position stays unchanged.
            if (atm95.entry<AtlasCreateWindow2Proc>(CreateWindow2)(Handle(), 400, &rec, 1) != 0) {
                Inform(QStringLiteral("AtlasMateがインストールされていないか\r\n"
                                      "または、AtlasMateのCD-ROMが入っていません"));
            } else {
                TAtlasBearings bearings{};
                atm95.entry<AtlasMeshToBearingsProc>(MeshToBearings)(&rec.Mesh, &bearings, 1);
                // position is replaced only when the read-back longitude has positive degrees.
                if (bearings.LonDegrees > 0)
                    position = {
                        JoinMsec(bearings.LatDegrees, bearings.LatMinutes, bearings.LatSeconds, bearings.LatMsec),
                        JoinMsec(bearings.LonDegrees, bearings.LonMinutes, bearings.LonSeconds, bearings.LonMsec)};
            }
        }
    }
    // The owner window is brought to the front whether or not a map was shown.
    if (OwnerWindow())
        ForceForeground(OwnerWindow());
}
