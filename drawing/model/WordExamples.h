// The example sentences offered for free texts, shipped in the program folder's Common/: an index of
// example classes and one file per class, both code page 932 text whose lines end in CR LF or LF.
//   index:        one line per class: class name and file name as comma text, up to the first
//                 blank line; the file name is relative to Common/, "\" separating folders
//   example file: the number of examples, then per example its number of lines (at least 1) and
//                 those lines; the first line is the example's title
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct ExampleClass
{
    QString name;
    QString fileName; // as the index holds it, relative to Common/
};

struct WordExample
{
    QString title;
    QString text; // the lines joined with CR LF
};

// Comma text: items separated by commas or blanks; double quotes enclose an item and "" inside them
// is one quote; nothing between two commas is an empty item.
QStringList CommaTextItems(const QString &line);
// The decoded lines; a final line break adds no empty line.
QStringList ExampleTextLines(const QByteArray &bytes);
// The classes up to the end or the first line that is blank once trimmed.
QList<ExampleClass> ParseExampleIndex(const QByteArray &bytes);
// The examples; nothing when the file is damaged: a count that is not a whole number, a negative
// count, a line count below 1, or counts running past the lines present.
std::optional<QList<WordExample>> ParseExamples(const QByteArray &bytes);
// commonFolder (ending in "/") + fileName with its "\" turned into "/".
QString ExampleFilePath(const QString &commonFolder, const QString &fileName);
