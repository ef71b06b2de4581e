/*
 * Carries window messages between processes over local sockets of the current user. A finder
 * connects to the socket path made from a caption, and each side wraps its socket in a WindowLink
 * that writes each message as one little-endian frame and gathers incoming bytes in pending until
 * a frame is whole. readFrames hands posted and sent messages to the handler and answers the sent
 * ones, while send runs its own read loop until its Answer arrives. CaptionWindow accepts
 * connections from its OwnServer, and all of a window's links share one UnfinishedFrames count,
 * which bounds the half-sent frames its peers can leave in memory.
 */
#include "platform/CaptionWindow.h"

#include "platform/SingleInstance.h"
#include "platform/UserSockets.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QtEndian>

#include <map>
#include <utility>

#include <unistd.h>

namespace {

// kind, message number, wParam, lParam, byte count
constexpr qsizetype FrameHeaderSize = 4 + 4 + 8 + 8 + 4;
constexpr int FlushWaitMs = 1000;

} // namespace

// The unfinished frames of a window's links, counted per peer process and in all.
class UnfinishedFrames
{
public:
    // Counts one more frame of the peer; false when it would be one too many.
    bool take(qint64 peer)
    {
        // perPeer[peer] alone would insert a zero entry, so contains keeps a refused take from
        // leaving an empty peer behind.
        const int fromPeer = perPeer.contains(peer) ? perPeer[peer] : 0;
        if (total >= MaxUnfinishedFrames || fromPeer >= MaxUnfinishedFramesPerPeer)
            return false;
        perPeer[peer] = fromPeer + 1;
        ++total;
        return true;
    }
    // countUnfinished calls this only after a take of the same peer succeeded; the entry is erased
    // at zero, so the map holds only peers with a frame outstanding.
    void give(qint64 peer)
    {
        if (--perPeer[peer] == 0)
            perPeer.erase(peer);
        --total;
    }

private:
    std::map<qint64, int> perPeer;
    int total = 0;
};

QString CaptionWindowPath(const QString &caption)
{
    // A caption may hold any character and be long: the file name carries its digest, short enough that
    // the name fits in UserSockets::MaxSocketNameBytes (64 bits tell the few captions apart).
    const QByteArray digest = QCryptographicHash::hash(caption.toUtf8(), QCryptographicHash::Sha1).left(8).toHex();
    const QString folder = qEnvironmentVariableIsSet(CaptionWindowFolderVariable)
                               ? qEnvironmentVariable(CaptionWindowFolderVariable)
                               : SingleInstance::SessionFolder();
    // Neither the variable nor a session folder gives a place: the empty path makes both Find and
    // listen fail. Otherwise uid 1000 gives "qvd-1000-" followed by 16 hex digits and ".sock".
    if (folder.isEmpty())
        return QString();
    return folder + QStringLiteral("/qvd-%1-%2.sock").arg(::getuid()).arg(digest);
}

std::unique_ptr<WindowLink> WindowLink::Find(const QString &caption, int timeoutMs)
{
    std::unique_ptr<QLocalSocket> socket = UserSockets::ConnectToOwn(CaptionWindowPath(caption), timeoutMs);
    if (!socket)
        return nullptr;
    auto link = std::make_unique<WindowLink>(socket.release());
    // The Hello frame is what tells the window that this connection is live; when it cannot be
    // written, the finder gets null.
    if (!link->writeFrame(Hello, {}))
        return nullptr;
    return link;
}

WindowLink::WindowLink(QLocalSocket *socket, QObject *parent, std::shared_ptr<UnfinishedFrames> unfinished)
    : QObject(parent), socket(socket), unfinished(std::move(unfinished)), peer(UserSockets::PeerProcessId(*socket))
{
    // Parenting the socket to the link makes it go away with the link.
    socket->setParent(this);
    connect(socket, &QLocalSocket::readyRead, this, &WindowLink::readFrames);
    connect(socket, &QLocalSocket::disconnected, this, &WindowLink::lost);
}

WindowLink::~WindowLink()
{
    // Cut off first, so that lost does not run on a link that is being destroyed.
    socket->disconnect(this);
    pending.clear();
    // With pending empty, this gives back the link's share of the shared count, so a destroyed
    // link never keeps a frame slot.
    countUnfinished();
    // What was posted last (WM_CLOSE at a window's close) still reaches the other end.
    if (socket->state() == QLocalSocket::ConnectedState && socket->bytesToWrite() > 0)
        socket->waitForBytesWritten(FlushWaitMs);
}

bool WindowLink::isConnected() const
{
    return socket->state() == QLocalSocket::ConnectedState;
}

bool WindowLink::writeFrame(FrameKind kind, const CaptionMessage &message)
{
    if (!isConnected() || message.Data.size() > qsizetype(MaxCaptionMessageBytes))
        return false;
    // The 28-byte header holds kind at 0, Msg at 4, WParam at 8, LParam at 16 and the byte count
    // at 24; a WM_COPYDATA of 10 bytes makes a 38-byte frame.
    QByteArray frame(FrameHeaderSize, Qt::Uninitialized);
    char *at = frame.data();
    qToLittleEndian<quint32>(kind, at);
    qToLittleEndian<quint32>(message.Msg, at + 4);
    qToLittleEndian<quint64>(message.WParam, at + 8);
    qToLittleEndian<qint64>(message.LParam, at + 16);
    qToLittleEndian<quint32>(quint32(message.Data.size()), at + 24);
    frame += message.Data;
    if (socket->write(frame) != frame.size())
        return false;
    socket->flush();
    return true;
}

bool WindowLink::post(const CaptionMessage &message)
{
    return writeFrame(Posted, message);
}

std::optional<LRESULT> WindowLink::send(const CaptionMessage &message, int timeoutMs)
{
    if (!writeFrame(Sent, message))
        return std::nullopt;
    const QPointer<WindowLink> self(this);
    // A handler that readFrames calls inside this loop may send in turn; that inner send resets
    // innerAnswer and takes the first Answer, and resets it again on return, so the outer send
    // waits for its own.
    ++waiting;
    innerAnswer.reset();
    const QDeadlineTimer deadline(timeoutMs);
    while (!innerAnswer && isConnected() && !deadline.hasExpired()) {
        socket->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        // Inside a readyRead handler the socket does not signal again: read here.
        readFrames();
        // The handler may have destroyed this link.
        if (!self)
            return std::nullopt;
    }
    const std::optional<LRESULT> answer = innerAnswer;
    innerAnswer.reset();
    --waiting;
    return answer;
}

void WindowLink::readFrames()
{
    const QPointer<WindowLink> self(this);
    pending += socket->readAll();
    while (pending.size() >= FrameHeaderSize) {
        const char *at = pending.constData();
        const quint32 kind = qFromLittleEndian<quint32>(at);
        const quint32 count = qFromLittleEndian<quint32>(at + 24);
        // Checked from the header alone, so a peer announcing too many bytes or an unknown kind is
        // cut off before its body piles up.
        if (count > MaxCaptionMessageBytes || kind > Hello) {
            lost();
            return;
        }
        if (pending.size() < FrameHeaderSize + qsizetype(count))
            break;
        CaptionMessage message;
        message.Msg = qFromLittleEndian<quint32>(at + 4);
        message.WParam = WPARAM(qFromLittleEndian<quint64>(at + 8));
        message.LParam = LPARAM(qFromLittleEndian<qint64>(at + 16));
        message.Data = pending.mid(FrameHeaderSize, count);
        pending.remove(0, FrameHeaderSize + count);
        if (kind == Answer) {
            // Only the innermost waiting send takes an Answer; an Answer with no send waiting is
            // dropped.
            if (waiting > 0 && !innerAnswer)
                innerAnswer = message.LParam;
            continue;
        }
        if (kind == Hello)
            continue;
        // std::exchange empties onRequest, so it runs only once, at the first Posted or Sent
        // frame; Hello frames never trigger it.
        if (onRequest)
            std::exchange(onRequest, {})();
        const LRESULT result = handle ? handle(message) : 0;
        if (!self)
            return;
        if (kind == Sent)
            writeFrame(Answer, CaptionMessage{message.Msg, 0, result, {}});
    }
    // After the loop, pending holds at most one partial frame; if counting it would break a limit,
    // the link is cut off.
    if (!countUnfinished())
        lost();
}

bool WindowLink::countUnfinished()
{
    const bool holds = !pending.isEmpty();
    // Only a change between holding a partial frame and not holding one touches the shared count.
    // A link with no shared count (the finder's side) never fails here.
    if (!unfinished || holds == holdsUnfinished)
        return true;
    // With MaxUnfinishedFramesPerPeer at 2, a third link of the same process that holds a partial
    // frame fails here.
    if (holds && !unfinished->take(peer))
        return false;
    if (!holds)
        unfinished->give(peer);
    holdsUnfinished = holds;
    return true;
}

void WindowLink::lost()
{
    pending.clear();
    countUnfinished();
    if (socket->state() != QLocalSocket::UnconnectedState)
        socket->abort();
    // lost can be reached both from the disconnected signal and from a bad frame, but onClosed
    // runs only once.
    if (closedReported)
        return;
    closedReported = true;
    if (onClosed)
        onClosed();
}

CaptionWindow::CaptionWindow(const QString &caption, QObject *parent)
    : QObject(parent), caption(caption), server(new UserSockets::OwnServer(this)),
      unfinished(std::make_shared<UnfinishedFrames>())
{
    server->setOnConnection([this](QLocalSocket *socket) { accept(socket); });
}

CaptionWindow::~CaptionWindow() = default;

bool CaptionWindow::listen()
{
    // A window that is already listening returns true without binding again.
    return server->isListening() || server->listen(CaptionWindowPath(caption));
}

std::vector<WindowLink *> CaptionWindow::links() const
{
    std::vector<WindowLink *> result;
    for (const QPointer<WindowLink> &link : open)
        if (link && link->isConnected())
            result.push_back(link);
    return result;
}

void CaptionWindow::accept(QLocalSocket *socket)
{
    auto *link = new WindowLink(socket, this, unfinished);
    // Until the finder asks for something, its link is one of the server's silent connections.
    link->setOnRequest([this, socket] { server->requestMade(socket); });
    connect(socket, &QLocalSocket::disconnected, link, &QObject::deleteLater);
    // Dead entries are dropped on each accept, so open does not grow with every connection ever
    // made.
    std::erase_if(open, [](const QPointer<WindowLink> &l) { return l.isNull(); });
    open.emplace_back(link);
    if (linked)
        linked(link);
}
