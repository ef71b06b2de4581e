// A record list registered as a peer: records every call a test's window makes on it, as text,
// and answers the row questions from its own rows. Registered while it exists.
#pragma once

#include "common/app/Peers.h"

#include <QList>
#include <QStringList>
#include <QWidget>

// Stands in for a record list window in tests. The constructor registers it with Peers under its
// kind and the destructor unregisters it, so code that looks up that kind reaches this object
// while it lives; it cannot be copied. The row questions are answered from the public recNos,
// selected and viewIndex that the test fills in. RecNoAt gives -1 outside 0..Count-1, and
// SelectedIndex and LastSelectedIndex read the first and last of selected, or -1 when it is empty.
// Calls that change the list are appended to calls as text, and only SetViewIndex also changes
// state.
class FakeRecordList final : public IRecordList
{
public:
    explicit FakeRecordList(RecordListKind kind) : kind(kind) { Peers::Register(kind, this); }
    ~FakeRecordList() { Peers::Unregister(kind, this); }
    FakeRecordList(const FakeRecordList &) = delete;
    FakeRecordList &operator=(const FakeRecordList &) = delete;

    QList<int> recNos;   // the rows' RecNo
    QList<int> selected; // the selected rows, ascending
    int viewIndex = -1;
    QStringList calls;

    void SetWindowMode(bool Normal) override { calls << QStringLiteral("SetWindowMode(%1)").arg(Normal); }
    int Count() const override { return static_cast<int>(recNos.size()); }
    int SelCount() const override { return static_cast<int>(selected.size()); }
    bool IsSelected(int Index) const override { return selected.contains(Index); }
    void SetSelected(int Index, bool Select) override
    {
        calls << QStringLiteral("SetSelected(%1,%2)").arg(Index).arg(Select);
    }
    int RecNoAt(int Index) const override { return Index >= 0 && Index < Count() ? recNos[Index] : -1; }
    int SelectedIndex() const override { return selected.isEmpty() ? -1 : selected.first(); }
    int LastSelectedIndex() const override { return selected.isEmpty() ? -1 : selected.last(); }
    int ViewIndex() const override { return viewIndex; }
    void SetViewIndex(int Index) override
    {
        calls << QStringLiteral("SetViewIndex(%1)").arg(Index);
        viewIndex = Index;
    }
    int IndexOfRecNo(int RecNo) const override { return static_cast<int>(recNos.indexOf(RecNo)); }
    void SelectItem(int Index, bool Select, bool ClearOthers, bool MakeVisible) override
    {
        calls << QStringLiteral("SelectItem(%1,%2,%3,%4)").arg(Index).arg(Select).arg(ClearOthers).arg(MakeVisible);
    }
    void RefreshList(bool RebuildColumns, bool Requery, bool KeepTop, bool KeepSelection) override
    {
        calls << QStringLiteral("RefreshList(%1,%2,%3,%4)")
                     .arg(RebuildColumns)
                     .arg(Requery)
                     .arg(KeepTop)
                     .arg(KeepSelection);
    }
    QWidget *Window() override { return &window; }

private:
    RecordListKind kind;
    QWidget window;
};
