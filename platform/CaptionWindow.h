// Top-level windows of other programs found by their caption, and window messages with bytes between
// them: FindWindow, SendMessage and PostMessage (WM_COPYDATA among them) across processes. A window that
// wants to be found listens on a local socket named from its caption and the user id; finding it is
// connecting to that socket, and the finder's first frame says hello, so that the window knows the
// connection for a live one. A connection that says nothing, or only hello, is one of the window's silent
// connections (UserSockets::OwnServer), bounded and closed after a while, until it sends a message. Both ends of a
// connection send, post and answer messages on it, each message one frame: message number, wParam, lParam, a 32-bit
// byte count and the bytes.
#pragma once

#include "platform/MsgTarget.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLocalSocket;

namespace UserSockets {
class OwnServer;
}

constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_COPYDATA = 0x004A;

// One message with the bytes it carries (WM_COPYDATA's block; empty for other messages).
struct CaptionMessage
{
    unsigned Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    QByteArray Data;
};

// The largest byte count a frame may carry; a peer announcing more is cut off.
constexpr quint32 MaxCaptionMessageBytes = 1 << 20;
// How many frames a window keeps unfinished at once: from one peer process and from all its peers. A
// connection that would start one more is cut off, so peers that stop halfway hold at most this many
// frames of MaxCaptionMessageBytes in the window's memory.
constexpr int MaxUnfinishedFramesPerPeer = 2;
constexpr int MaxUnfinishedFrames = 8;

class UnfinishedFrames;

// The socket of a caption for the current user, in the session folder (empty without one), or in the
// folder that the environment variable below names (tests keep their windows apart with it).
inline constexpr char CaptionWindowFolderVariable[] = "QVDINER_CAPTION_WINDOWS";
QString CaptionWindowPath(const QString &caption);

// One connection between a window and a program that found it.
class WindowLink : public QObject
{
public:
    // Handles a message from the other end; what it returns answers a sent message.
    using Handler = std::function<LRESULT(const CaptionMessage &)>;

    // Connects to the window of the caption: FindWindow. Null when no window of this user has that
    // caption.
    static std::unique_ptr<WindowLink> Find(const QString &caption, int timeoutMs = 1000);

    // Takes over a connected socket (the window's side of a found connection). A window's links share
    // the count of their unfinished frames.
    explicit WindowLink(QLocalSocket *socket, QObject *parent = nullptr,
                        std::shared_ptr<UnfinishedFrames> unfinished = nullptr);
    ~WindowLink() override;
    WindowLink(const WindowLink &) = delete;
    WindowLink &operator=(const WindowLink &) = delete;

    void setHandler(Handler handler) { handle = std::move(handler); }
    // Runs once when the other end goes away.
    void setOnClosed(std::function<void()> closed) { onClosed = std::move(closed); }
    // Runs once, before the first message that the other end sends or posts is handled.
    void setOnRequest(std::function<void()> request) { onRequest = std::move(request); }
    bool isConnected() const;

    // Queues the message and returns at once; false when the link is gone or the bytes are too many.
    // Written out before the link closes or this object goes away.
    bool post(const CaptionMessage &message);
    // Sends the message and waits up to timeoutMs for its answer, handling the messages that the other
    // end sends meanwhile (as a window does inside SendMessage). Nothing when the link breaks, the bytes
    // are too many, or no answer comes in time.
    std::optional<LRESULT> send(const CaptionMessage &message, int timeoutMs);

private:
    enum FrameKind : quint32 { Posted = 0, Sent = 1, Answer = 2, Hello = 3 };

    bool writeFrame(FrameKind kind, const CaptionMessage &message);
    void readFrames();
    // Counts the unfinished frame that pending holds, or ends the count; false when it is one too many.
    bool countUnfinished();
    void lost();

    QLocalSocket *socket;
    QByteArray pending; // bytes of frames not yet complete
    std::shared_ptr<UnfinishedFrames> unfinished;
    qint64 peer = -1;             // the process at the other end
    bool holdsUnfinished = false; // counted in `unfinished`
    Handler handle;
    std::function<void()> onClosed;
    std::function<void()> onRequest;
    bool closedReported = false;
    int waiting = 0;                    // sends waiting for their answer, innermost last
    std::optional<LRESULT> innerAnswer; // the answer to the innermost waiting send
};

// The window's side: listens under its caption and keeps a link for every program of this user that
// finds it; another user's connection is dropped, and so is one that sends no message in time.
class CaptionWindow : public QObject
{
public:
    explicit CaptionWindow(const QString &caption, QObject *parent = nullptr);
    ~CaptionWindow() override;

    // Starts listening; false when a live window of the same caption listens already, also one that
    // cannot take a connection now. A socket left behind by a program that died is replaced.
    bool listen();
    // Runs for each new link; the link belongs to this window and goes away when its peer does.
    void setOnLink(std::function<void(WindowLink *)> onLink) { linked = std::move(onLink); }
    // The links still connected, oldest first.
    std::vector<WindowLink *> links() const;

private:
    void accept(QLocalSocket *socket);

    QString caption;
    UserSockets::OwnServer *server;
    std::shared_ptr<UnfinishedFrames> unfinished;
    std::function<void(WindowLink *)> linked;
    std::vector<QPointer<WindowLink>> open;
};
