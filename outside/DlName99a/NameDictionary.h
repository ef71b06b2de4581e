// The person-name dictionary behind the name-reading stand-in: a dictionary file of "reading
// /name;annotation/.../" lines in EUC-JP, read into candidates by reading and kind.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

enum class NameKind { Surname, GivenName };

struct NameReading
{
    QString hiragana;
    QByteArray halfWidth; // the reading as the records carry it: half-width katakana in CP932
    struct Name
    {
        QByteArray text; // CP932
        bool surname;
        bool givenName;
        bool person; // tagged only as a person's name ("人名") and no full name: either kind
    };
    std::vector<Name> names;
};

class NameDictionary
{
public:
    // Reads the file; a missing or unreadable file leaves the dictionary empty and returns false.
    bool load(const QString &path);
    // Entries from the lines of a dictionary file.
    void parse(const QByteArray &eucJp);

    // The candidates (half-width reading, name) of every reading that begins with the given
    // reading (half-width or full-width kana, CP932), grouped by reading in dictionary order.
    std::vector<std::pair<QByteArray, QByteArray>> find(const QByteArray &reading, NameKind kind) const;

    bool isEmpty() const { return readings.empty(); }

private:
    // Whether a name counts as the kind: by its tag, or either kind when tagged only as a person's name.
    static bool counts(const NameReading::Name &name, NameKind kind);

    std::vector<NameReading> readings;
};

// Hiragana to half-width katakana; empty when the text has a character other than hiragana and
// the long mark, or one without a half-width form.
QString HiraganaToHalfWidth(const QString &hiragana);
// Half-width or full-width katakana (and hiragana) to hiragana; other characters stay.
QString KanaToHiragana(const QString &kana);
