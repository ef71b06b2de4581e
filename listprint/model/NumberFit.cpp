/*
 * For example, a 120-pixel number gives 0.67 in an 80-pixel cell but 0 in a 50-pixel one.
 */
#include "listprint/model/NumberFit.h"

double NarrowedWidthRatio(int textWidth, int cellWidth)
{
    if (textWidth <= cellWidth)
        return 1;
    const double ratio = cellWidth > 0 ? double(cellWidth) / textWidth : 0;
    return ratio >= MinNumberWidthRatio ? ratio : 0;
}
