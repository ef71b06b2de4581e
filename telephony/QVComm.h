// TQVCommDLL: one loaded telephony library, its device kinds, the kind, port and extend flag the
// settings chose, and the line it opens for a window.
#pragma once

#include "platform/DynLib.h"
#include "telephony/QVCommInterface.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

// The two libraries by index: 0 analog and digital line adapters (UseType 0), 1 optical-line
// devices (UseType 1).
extern const QStringList CommDllNames;

class TQVCommDLL
{
public:
    // Loads library `index` of CommDllNames from the program folder. On failure the error box has
    // been shown and there is no wrapper.
    static std::unique_ptr<TQVCommDLL> Create(QObject *owner, int index);
    // Unloads the library; the owner closes the line first.
    ~TQVCommDLL() = default;
    TQVCommDLL(const TQVCommDLL &) = delete;
    TQVCommDLL &operator=(const TQVCommDLL &) = delete;

    std::int32_t GetVersion() const;
    bool LoadKinds();
    bool SelectKind(std::int32_t kindId);
    void SetExtend(bool extend) { Extend = extend ? 1 : 0; }
    void SetPort(std::int32_t port) { Port = port; }
    void SetKind(std::int32_t kindId) { Kind = kindId; }
    void OpenLine();
    void CloseLine();
    void Dial(std::int32_t port, const QString &number);
    bool GetHistory(std::int32_t kindId, std::int32_t &count, TDeviceHistoryRec *buffer);

    std::int32_t LineState() const { return lineState; }
    const QList<TAdapterKind> &KindList() const { return kindList; }
    const TAdapterKind &CurrentKind() const { return currentKind; }
    QObject *Owner() const { return owner; }

private:
    explicit TQVCommDLL(QObject *owner) : owner(owner) {}
    bool LoadDll(const QString &fileName);

    DynLib LibraryHandle;
    TGetQVComm3Version GetQVComm3Version = nullptr;
    TGetKinds2 GetKinds2 = nullptr;
    TOpenCommLine OpenCommLine = nullptr;
    TCloseCommLine CloseCommLine = nullptr;
    TQVCommDial QVCommDial = nullptr;
    TGetHistory GetHistoryEntry = nullptr;
    QPointer<QObject> owner;
    std::uint8_t Extend = 0;
    std::int32_t Port = 0;
    std::int32_t Kind = 0;
    std::int32_t lineState = LineClosed;
    QList<TAdapterKind> kindList;
    TAdapterKind currentKind{};
};

// The program's wrappers: CommDLLs[0] for library 0, CommDLLs[1] for library 1, and CommDLL the one
// of the current UseType (null for no telephony).
extern std::unique_ptr<TQVCommDLL> CommDLLs[2];
extern TQVCommDLL *CommDLL;

// A kind's name as shown: its first 50 characters, trimmed.
QString AdapterKindName(const TAdapterKind &kind);
