// The document's objects by their lists: a free object's place in the list of its kind, a data
// frame's place in the current set, free objects put into and taken out of their lists, and the
// selection as objects, so that edits of the drawing order keep it on the same objects.
#pragma once

#include <QList>

#include <memory>

class TDesignDocument;
class TDrawRect;

// A free object's index in the list of its kind, a data frame's in the current set; -1 for neither.
qint32 KindListIndex(const TDesignDocument &document, const TDrawRect *object);
// The data frame at that index of the current set; nullptr beyond it.
TDrawRect *CurrentFrameAt(const TDesignDocument &document, qint32 index);
// The free object of that kind at that index of its list; nullptr when there is none.
TDrawRect *FreeObjectAt(const TDesignDocument &document, quint8 kind, qint32 index);

// Puts a free object into the list of its kind at index (the end when index is beyond it) and
// returns it; an object that is no free object is freed and nullptr returned.
TDrawRect *InsertFreeObject(TDesignDocument &document, std::unique_ptr<TDrawRect> object, qint32 index);
// Takes the free object of that kind at that index out of its list and frees it; false when there is
// none.
bool DeleteFreeObject(TDesignDocument &document, quint8 kind, qint32 index);

// The selected objects in selection order (indexes beyond the drawing order are skipped).
QList<TDrawRect *> SelectedObjects(const TDesignDocument &document);
// The selection becomes these objects in this order, those not in the drawing order left out; the
// primary index stays the caller's.
void SelectObjects(TDesignDocument &document, const QList<TDrawRect *> &objects);

// Edits of the drawing order that keep the selection on the same objects (an object removed leaves
// the selection); the primary index stays the caller's.
// Inserts at z (the bottom when z is beyond the order).
void InsertIntoZOrder(TDesignDocument &document, qint32 z, TDrawRect *object);
// False when the object is not in the drawing order.
bool RemoveFromZOrder(TDesignDocument &document, const TDrawRect *object);
// The item at from goes to to, the items between shift; false when either lies outside the order.
bool MoveInZOrder(TDesignDocument &document, qint32 from, qint32 to);
