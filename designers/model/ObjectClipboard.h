// The designers' clipboard: one byte stream for the whole program, shared by both designers from the
// first copy until the program ends. Nothing leaves the program. For every copied object, in order,
// one byte with its kind (10 illustration, 11 text, 12 figure, 13 QR code) and its record at
// CurrentStreamVersion; no count, no header. Every copy and every paste reads or writes it from the
// start, so the same contents can be pasted again.
#pragma once

#include <QByteArray>
#include <QList>

#include <memory>
#include <vector>

class TDrawRect;

class TObjectClipboard
{
public:
    // True from the first copy on, also when that copy held no free object.
    bool exists() const { return Created; }
    const QByteArray &bytes() const { return Stream; }

    // The stream is emptied (made at the first copy) and takes every free object of the list; other
    // objects (data frames) are left out.
    void Copy(const QList<const TDrawRect *> &objects);
    // New objects from the stream, in its order, read at CurrentStreamVersion (StreamVersion is set);
    // a QR code works in the settings folder. A kind byte that names no free object, or a record
    // that does not read (its picture included), ends the paste with the objects read before it.
    std::vector<std::unique_ptr<TDrawRect>> Paste() const;

private:
    bool Created = false;
    QByteArray Stream;
};

// The program's one clipboard.
TObjectClipboard &ProgramClipboard();
