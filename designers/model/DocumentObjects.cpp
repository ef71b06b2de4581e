/*
 * Finds and edits the document's objects in their lists: the four per-kind lists of free objects,
 * held as vectors of unique_ptr, and the current set of data frames. Small templates search by
 * pointer, read with bounds checks, insert and erase, and WithList picks the list from an object's
 * kind byte. The drawing-order helpers keep Selection, which holds drawing-order indexes, on the
 * same objects when items are inserted, removed or moved.
 */
#include "designers/model/DocumentObjects.h"

#include "designers/model/DesignDocument.h"

namespace {

// A linear search by pointer identity; -1 when the object is not in this list.
template <class T>
qint32 IndexIn(const std::vector<std::unique_ptr<T>> &list, const TDrawRect *object)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == object)
            return qint32(i);
    return -1;
}

template <class T>
TDrawRect *At(const std::vector<std::unique_ptr<T>> &list, qint32 index)
{
    return index >= 0 && size_t(index) < list.size() ? list[size_t(index)].get() : nullptr;
}

// The dynamic_cast checks that the object belongs to this list's type before ownership passes; on
// failure the caller's unique_ptr still owns it and frees it.
template <class T>
TDrawRect *Insert(std::vector<std::unique_ptr<T>> &list, std::unique_ptr<TDrawRect> object, qint32 index)
{
    std::unique_ptr<T> typed(dynamic_cast<T *>(object.get()));
    if (!typed)
        return nullptr;
    // typed already owns the pointer, so object gives it up here; otherwise both would free it.
    object.release();
    // A negative index or one past the end appends.
    const size_t at = index >= 0 && size_t(index) < list.size() ? size_t(index) : list.size();
    return list.insert(list.begin() + qsizetype(at), std::move(typed))->get();
}

template <class T>
bool Erase(std::vector<std::unique_ptr<T>> &list, qint32 index)
{
    if (index < 0 || size_t(index) >= list.size())
        return false;
    list.erase(list.begin() + index);
    return true;
}

// Calls action with the list of a free kind; a default value for any other kind.
template <class Document, class Action>
auto WithList(Document &document, quint8 kind, Action action)
{
    // For a kind outside the four lists the action is never called and a value-initialised result
    // comes back, such as nullptr or false.
    switch (TDrawKind(kind)) {
    case TDrawKind::Illustration:
        return action(document.Illusts);
    case TDrawKind::Word:
        return action(document.Words);
    case TDrawKind::Figure:
        return action(document.Figures);
    case TDrawKind::QRCode:
        return action(document.QRCodes);
    default:
        return decltype(action(document.Words))();
    }
}

} // namespace

// A free object is looked up in its kind's list; anything else is looked up by pointer in
// frames().Current(), so the index refers to whichever frame set is current.
qint32 KindListIndex(const TDesignDocument &document, const TDrawRect *object)
{
    if (!object)
        return -1;
    const quint8 kind = quint8(object->GetKind());
    if (IsFreeObjectKind(kind))
        return WithList(document, kind, [object](const auto &list) { return IndexIn(list, object); });
    const QList<TFrame> &set = document.frames().Current();
    for (qsizetype i = 0; i < set.size(); ++i)
        if (set[i].Object == object)
            return qint32(i);
    return -1;
}

TDrawRect *CurrentFrameAt(const TDesignDocument &document, qint32 index)
{
    const QList<TFrame> &set = document.frames().Current();
    return index >= 0 && index < set.size() ? set[index].Object : nullptr;
}

TDrawRect *FreeObjectAt(const TDesignDocument &document, quint8 kind, qint32 index)
{
    return WithList(document, kind, [index](const auto &list) { return At(list, index); });
}

TDrawRect *InsertFreeObject(TDesignDocument &document, std::unique_ptr<TDrawRect> object, qint32 index)
{
    if (!object)
        return nullptr;
    const quint8 kind = quint8(object->GetKind());
    // For a kind with no list WithList does not call the lambda, so object keeps ownership and is
    // freed on return.
    return WithList(document, kind, [&object, index](auto &list) { return Insert(list, std::move(object), index); });
}

bool DeleteFreeObject(TDesignDocument &document, quint8 kind, qint32 index)
{
    return WithList(document, kind, [index](auto &list) { return Erase(list, index); });
}

QList<TDrawRect *> SelectedObjects(const TDesignDocument &document)
{
    QList<TDrawRect *> objects;
    // Selection entries are drawing-order indexes; they are turned into pointers so they survive
    // changes to that order.
    for (const qint32 z : document.Selection)
        if (z >= 0 && z < document.ZOrder.size())
            objects.append(document.ZOrder[z]);
    return objects;
}

void SelectObjects(TDesignDocument &document, const QList<TDrawRect *> &objects)
{
    document.Selection.clear();
    for (TDrawRect *object : objects) {
        const qint32 z = document.ZIndexOf(object);
        if (z >= 0)
            document.Selection.append(z);
    }
}

void InsertIntoZOrder(TDesignDocument &document, qint32 z, TDrawRect *object)
{
    const qint32 at = z >= 0 && z < document.ZOrder.size() ? z : qint32(document.ZOrder.size());
    document.ZOrder.insert(at, object);
    // Selected indexes at or after the insertion point shift up: with selection {1, 2}, an insert
    // at 1 gives {2, 3}.
    for (qint32 &entry : document.Selection)
        if (entry >= at)
            ++entry;
}

bool RemoveFromZOrder(TDesignDocument &document, const TDrawRect *object)
{
    const qint32 z = document.ZIndexOf(object);
    if (z < 0)
        return false;
    document.ZOrder.removeAt(z);
    // The removed index leaves the selection and higher ones shift down: removing z = 1 from {0,
    // 1, 3} gives {0, 2}.
    document.Selection.removeAll(z);
    for (qint32 &entry : document.Selection)
        if (entry > z)
            --entry;
    return true;
}

bool MoveInZOrder(TDesignDocument &document, qint32 from, qint32 to)
{
    const qint32 count = qint32(document.ZOrder.size());
    if (from < 0 || from >= count || to < 0 || to >= count)
        return false;
    // The selection is kept as pointers across the move and then resolved again: for order A, B, C
    // with A selected, a move from 0 to 2 gives B, C, A with selection {2}.
    const QList<TDrawRect *> selected = SelectedObjects(document);
    document.ZOrder.move(from, to);
    SelectObjects(document, selected);
    return true;
}
