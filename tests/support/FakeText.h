// A stand-in for the painter adapter of text layouts: fixed metrics (the line height TH and the
// width TW of a full-width character are |height|, a half-width character is TW div 2, all times
// the width ratio) and a record of every output.
#pragma once

#include "drawing/model/TextSeam.h"
#include "platform/VerticalText.h"

#include <QList>

#include <cmath>

class FakeText : public TextMetrics, public DrawSink
{
public:
    int TextHeight(const TextFont &font) const override { return std::abs(font.height); }

    int TextWidth(const TextFont &font, const QString &text) const override
    {
        const int tw = std::abs(font.height);
        int width = 0;
        for (char32_t c : text.toUcs4())
            width += VerticalText::StandsUpright(c) ? tw : tw / 2;
        const double ratio = font.face.widthRatio == 0 ? 1.0 : font.face.widthRatio;
        return ratio == 1.0 ? width : int(std::lround(width * ratio));
    }

    void Output(const TextOutput &output) override { outputs.append(output); }

    QList<TextOutput> outputs;
};
