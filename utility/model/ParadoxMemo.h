// The memo file (.MB) beside a Paradox table, read by our own code over the file's layout: pxlib's
// blob reader overruns its stack on ordinary memo files.
//
// The file is made of 4 KiB blocks, block 0 being its header (type 0). A memo lives either alone at
// the start of a run of blocks (type 2: a 9-byte head holding the type, the run's block count, the
// memo's length and its change number) or as one of up to 64 pieces of a shared block (type 3: a
// 12-byte head, then 5-byte entries of offset / 16, length / 16 rounded up, change number and
// length mod 16). A memo field of a row holds the memo's first bytes and, in its last ten bytes,
// where the memo lies (its block's offset plus 0xFF for a type 2 block, else the entry's index),
// its length and its change number. A memo no longer than the leading bytes stays in the row. The
// memo file of an encrypted table is encrypted in chunks of 256 bytes, with the table's key.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>
#include <optional>

class ParadoxMemoFile
{
public:
    // Takes the file, open for reading, with the table's encryption key (0: plain), and checks its
    // header block. False (the file is dropped) when it is no memo file; errorText() says why.
    bool open(std::unique_ptr<QIODevice> file, quint32 encryption);
    void close() { device.reset(); }
    bool isOpen() const { return device != nullptr; }
    QString errorText() const { return error; }

    // The memo of a memo field's stored bytes (size of them, at least the ten trailing ones); empty
    // for an empty field. nullopt when the memo lies in the file and the file does not hold it as
    // the field says, or there is no file.
    std::optional<QByteArray> read(const char *field, int size) const;

private:
    std::optional<QByteArray> readAt(qint64 offset, qint64 length) const;

    std::unique_ptr<QIODevice> device;
    qint64 fileSize = 0;
    quint32 key = 0;
    QString error;
};
