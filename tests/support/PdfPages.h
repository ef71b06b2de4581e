// Reads back what a printout put into a PDF file: the words with their boxes (pdftotext -bbox) and a
// page rasterised without anti-aliasing (pdftoppm), both in pixels of the printing resolution.
#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

struct PdfWord
{
    QString text;
    QRectF box;
};

// The words of each page in reading order; empty when pdftotext fails.
QList<QList<PdfWord>> PdfWords(const QString &pdf, int dpi);
// Page from 1; a null image when pdftoppm fails.
QImage PdfPageImage(const QString &pdf, int page, int dpi);
// The texts of the words of a page, in order.
QStringList WordTexts(const QList<PdfWord> &words);
// The first word of that text, or nullptr.
const PdfWord *FindWord(const QList<PdfWord> &words, const QString &text);

// The words that start with the prefix, in order.
QStringList Starting(const QStringList &words, const QString &prefix);
// The words that are whole numbers, in order.
QStringList Numbers(const QStringList &words);
// prefix + from, ..., prefix + to.
QStringList Sequence(int from, int to, const QString &prefix = {});
