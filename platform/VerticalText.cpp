#include "platform/VerticalText.h"

#include "platform/Cp932.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QtEndian>

#include <atomic>
#include <optional>

namespace VerticalText {

bool StandsUpright(char32_t c)
{
    const QString text = QString::fromUcs4(&c, 1);
    bool ok = false;
    const QByteArray bytes = Cp932::FromUnicode(text, &ok);
    if (ok)
        return bytes.size() == 2;
    // Outside code page 932: the wide scripts and symbols stand, the rest turns.
    return c >= 0x2E80 && !(c >= 0xFF61 && c <= 0xFFDC);
}

namespace {

// Bounded big-endian reads of a font table: any read past its end gives nothing.
class Table
{
public:
    explicit Table(const QByteArray &bytes) : data(bytes) {}

    std::optional<quint16> u16(qint64 at) const
    {
        if (at < 0 || at + 2 > data.size())
            return std::nullopt;
        return qFromBigEndian<quint16>(data.constData() + at);
    }
    std::optional<quint32> u32(qint64 at) const
    {
        if (at < 0 || at + 4 > data.size())
            return std::nullopt;
        return qFromBigEndian<quint32>(data.constData() + at);
    }

private:
    QByteArray data;
};

// The glyphs of a coverage table, in coverage order.
QList<quint32> Coverage(const Table &t, qint64 at)
{
    QList<quint32> glyphs;
    const auto format = t.u16(at);
    const auto count = t.u16(at + 2);
    if (!format || !count)
        return glyphs;
    if (*format == 1) {
        for (quint16 i = 0; i < *count; ++i) {
            const auto glyph = t.u16(at + 4 + 2 * i);
            if (!glyph)
                return {};
            glyphs.append(*glyph);
        }
    } else if (*format == 2) {
        for (quint16 i = 0; i < *count; ++i) {
            const qint64 record = at + 4 + 6 * i;
            const auto start = t.u16(record);
            const auto end = t.u16(record + 2);
            if (!start || !end)
                return {};
            for (quint32 g = *start; g <= *end && glyphs.size() < 65536; ++g)
                glyphs.append(g);
        }
    }
    return glyphs;
}

// A single-substitution subtable (lookup type 1) into forms.
void SingleSubstitution(const Table &t, qint64 at, QHash<quint32, quint32> &forms)
{
    const auto format = t.u16(at);
    const auto coverageOffset = t.u16(at + 2);
    if (!format || !coverageOffset)
        return;
    const QList<quint32> glyphs = Coverage(t, at + *coverageOffset);
    if (*format == 1) {
        const auto delta = t.u16(at + 4);
        if (!delta)
            return;
        for (quint32 g : glyphs)
            forms.insert(g, quint16(g + *delta));
    } else if (*format == 2) {
        const auto count = t.u16(at + 4);
        if (!count)
            return;
        for (qsizetype i = 0; i < glyphs.size() && i < *count; ++i)
            if (const auto substitute = t.u16(at + 6 + 2 * i))
                forms.insert(glyphs[i], *substitute);
    }
}

void Lookup(const Table &t, qint64 at, QHash<quint32, quint32> &forms)
{
    const auto type = t.u16(at);
    const auto count = t.u16(at + 4);
    if (!type || !count)
        return;
    for (quint16 i = 0; i < *count; ++i) {
        const auto offset = t.u16(at + 6 + 2 * i);
        if (!offset)
            return;
        const qint64 subtable = at + *offset;
        if (*type == 1) {
            SingleSubstitution(t, subtable, forms);
        } else if (*type == 7) { // extension: the real subtable further away
            const auto extensionType = t.u16(subtable + 2);
            const auto extensionOffset = t.u32(subtable + 4);
            if (extensionType && *extensionType == 1 && extensionOffset)
                SingleSubstitution(t, subtable + *extensionOffset, forms);
        }
    }
}

} // namespace

QHash<quint32, quint32> VerticalForms(const QRawFont &font)
{
    QHash<quint32, quint32> forms;
    const Table t(font.fontTable("GSUB"));
    const auto featureList = t.u16(6);
    const auto lookupList = t.u16(8);
    if (!featureList || !lookupList)
        return forms;
    const auto featureCount = t.u16(*featureList);
    const auto lookupCount = t.u16(*lookupList);
    if (!featureCount || !lookupCount)
        return forms;
    QList<quint16> lookups;
    for (quint16 i = 0; i < *featureCount; ++i) {
        const qint64 record = *featureList + 2 + 6 * qint64(i);
        const auto tag = t.u32(record);
        const auto offset = t.u16(record + 4);
        if (!tag || !offset)
            break;
        if (*tag != 0x76657274) // 'vert'
            continue;
        const qint64 feature = *featureList + *offset;
        const auto indexCount = t.u16(feature + 2);
        for (quint16 k = 0; indexCount && k < *indexCount; ++k)
            if (const auto index = t.u16(feature + 4 + 2 * k);
                index && *index < *lookupCount && !lookups.contains(*index))
                lookups.append(*index);
    }
    for (quint16 index : lookups)
        if (const auto offset = t.u16(*lookupList + 2 + 2 * qint64(index)))
            Lookup(t, *lookupList + *offset, forms);
    return forms;
}

const QHash<quint32, quint32> &CachedVerticalForms(const QRawFont &font)
{
    static QHash<QString, QHash<quint32, quint32>> cache; // window thread only
    const QString key = font.familyName() + u'/' + font.styleName();
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, VerticalForms(font));
    return *it;
}

namespace {

// Raised by ForgetFonts.
std::atomic<unsigned> fontsChanged{0};

// What a thread keeps per font (seen: the fontsChanged it was kept under): emptied when the fonts
// changed, and beyond 64 fonts; an entry not kept yet starts empty.
template <typename T>
T &KeptFor(QHash<QFont, T> &kept, unsigned &seen, const QFont &font)
{
    const unsigned now = fontsChanged.load();
    if (seen != now || (kept.size() >= 64 && !kept.contains(font))) {
        kept.clear();
        seen = now;
    }
    return kept[font];
}

} // namespace

void ForgetFonts()
{
    ++fontsChanged;
}

QList<qreal> Advances(const Run &run)
{
    QList<qreal> advances(run.text.size(), 0.0);
    if (!run.advances.isEmpty()) {
        for (qsizetype i = 0; i < advances.size() && i < run.advances.size(); ++i)
            advances[i] = run.advances[i];
        return advances;
    }
    // Laying out a character costs far more than looking its advance up, and layouts measure the
    // same few characters of a handful of fonts again and again: the advances are kept per font,
    // within bounds.
    thread_local QHash<QFont, QHash<QString, qreal>> known;
    thread_local unsigned seen = 0;
    QHash<QString, qreal> &ofFont = KeptFor(known, seen, run.font);
    if (ofFont.size() >= 4096)
        ofFont.clear();
    std::optional<QFontMetricsF> metrics;
    for (qsizetype i = 0; i < run.text.size(); ++i) {
        if (run.text[i].isLowSurrogate() && i > 0 && run.text[i - 1].isHighSurrogate())
            continue;
        const qsizetype length = run.text[i].isHighSurrogate() && i + 1 < run.text.size() ? 2 : 1;
        const QString character = run.text.mid(i, length);
        auto it = ofFont.constFind(character);
        if (it == ofFont.cend()) {
            if (!metrics)
                metrics.emplace(run.font);
            it = ofFont.insert(character, metrics->horizontalAdvance(character));
        }
        advances[i] = *it * run.scale;
    }
    return advances;
}

qreal Length(const Run &run)
{
    qreal length = 0;
    for (qreal advance : Advances(run))
        length += advance;
    return length;
}

namespace {

// The face the text layout takes for the text's first character in that font: a face further down
// the font's fallback list when the font lacks the character.
QRawFont LaidOutFace(const QFont &font, const QString &text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.isEmpty() ? QRawFont() : runs.first().rawFont();
}

// The faces of a font: its own, and those it falls back to for characters it lacks.
struct Faces
{
    bool found = false;
    QRawFont own;
    QHash<char32_t, QRawFont> fallbacks;
};

// Finding a font's face costs far more than drawing a glyph, and texts come in a handful of fonts:
// the faces are kept per font, within bounds.
Faces &FacesOf(const QFont &font)
{
    thread_local QHash<QFont, Faces> known;
    thread_local unsigned seen = 0;
    Faces &faces = KeptFor(known, seen, font);
    if (!faces.found) {
        faces.own = QRawFont::fromFont(font);
        faces.found = true;
    }
    return faces;
}

QRawFont FaceFor(Faces &faces, const QFont &font, const QString &character, char32_t code)
{
    if (faces.own.supportsCharacter(code))
        return faces.own;
    auto it = faces.fallbacks.constFind(code);
    if (it == faces.fallbacks.cend()) {
        if (faces.fallbacks.size() >= 4096)
            faces.fallbacks.clear();
        const QRawFont fallback = LaidOutFace(font, character);
        it = faces.fallbacks.insert(code, fallback.isValid() ? fallback : faces.own);
    }
    return *it;
}

} // namespace

void Draw(QPainter &painter, QPointF origin, const Run &run)
{
    Faces &faces = FacesOf(run.font);
    if (!faces.own.isValid() || run.text.isEmpty())
        return;
    const QList<qreal> advances = Advances(run);
    // Given advances only move the next character's origin, as the spacing of a spread name does: a
    // character keeps its own cell from its origin on.
    Run natural = run;
    natural.advances.clear();
    const QList<qreal> own = run.advances.isEmpty() ? advances : Advances(natural);
    // The cell of the line is the font's own, whichever face draws a character.
    const qreal ascent = faces.own.ascent(), descent = faces.own.descent();
    const qreal cell = ascent + descent;
    painter.save();
    painter.translate(origin);
    painter.rotate(-run.escapement / 10.0);
    qreal offset = 0;
    for (qsizetype i = 0; i < run.text.size(); ++i) {
        const qsizetype length = run.text[i].isHighSurrogate() && i + 1 < run.text.size() ? 2 : 1;
        const QString character = run.text.mid(i, length);
        const char32_t code = character.toUcs4().value(0);
        qreal advance = 0, ownAdvance = 0;
        for (qsizetype k = i; k < i + length; ++k) {
            advance += advances[k];
            ownAdvance += own[k];
        }
        const QRawFont face = FaceFor(faces, run.font, character, code);
        QList<quint32> glyphs = face.glyphIndexesForString(character);
        const bool upright = run.vertical && StandsUpright(code);
        if (upright) {
            const QHash<quint32, quint32> &forms = CachedVerticalForms(face);
            for (quint32 &glyph : glyphs)
                glyph = forms.value(glyph, glyph);
        }
        const QList<QPointF> natural = face.advancesForGlyphIndexes(glyphs);
        QList<QPointF> positions;
        qreal x = 0;
        for (const QPointF &step : natural) {
            positions.append(QPointF(x, 0));
            x += step.x();
        }
        QGlyphRun glyphRun;
        glyphRun.setRawFont(face);
        glyphRun.setGlyphIndexes(glyphs);
        glyphRun.setPositions(positions);
        painter.save();
        if (upright) {
            // Centred in its cell of the column, standing against the turn of the line.
            painter.translate(offset + ownAdvance / 2, cell / 2);
            painter.scale(run.scale, 1);
            painter.rotate(-90);
            painter.drawGlyphRun(QPointF(-x / 2, (ascent - descent) / 2), glyphRun);
        } else {
            painter.translate(offset, 0);
            painter.scale(run.scale, 1);
            painter.drawGlyphRun(QPointF(0, ascent), glyphRun);
        }
        painter.restore();
        offset += advance;
        i += length - 1;
    }
    painter.restore();
}

} // namespace VerticalText
