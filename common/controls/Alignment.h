// Horizontal text alignment of the own controls: left, right or centred.
#pragma once

#include <Qt>

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// The Qt alignment for one line of text, vertically centred.
inline Qt::Alignment ToQtAlignment(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case taLeftJustify:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}
