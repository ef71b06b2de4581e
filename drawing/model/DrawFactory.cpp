/*
 * Maps class names and free-object kind bytes to creator functions through one fixed table of
 * built-in classes. FindDrawClass and CreateFreeObject both scan that table in order and return
 * the first match. CreateDrawObject only calls the creator stored in the class it is given.
 */
#include "drawing/model/DrawFactory.h"

#include "drawing/model/AdditionRect.h"
#include "drawing/model/AddressRect.h"
#include "drawing/model/BarRect.h"
#include "drawing/model/CorpRect.h"
#include "drawing/model/FigureRect.h"
#include "drawing/model/IllustRect.h"
#include "drawing/model/NameRect.h"
#include "drawing/model/PosRect.h"
#include "drawing/model/QRCodeRect.h"
#include "drawing/model/WordRect.h"

#include <vector>

namespace {

struct ClassEntry
{
    const TDrawClass *drawClass;
    int freeKind; // the kind byte of a free object, -1 for the data frames
};

// One line per object class.
const std::vector<ClassEntry> &BuiltInClasses()
{
    // Built once, on the first call. An entry with freeKind -1 never equals a quint8 kind, so the
    // data frames and the barcode come back only by name.
    static const std::vector<ClassEntry> classes = {
        {&TPosRect::DrawClass, -1},
        {&TAddressRect::DrawClass, -1},
        {&TNameRect::DrawClass, -1},
        {&TCorpRect::DrawClass, -1},
        {&TAdditionRect::DrawClass, -1},
        {&TIllustRect::DrawClass, int(TDrawKind::Illustration)},
        {&TWordRect::DrawClass, int(TDrawKind::Word)},
        {&TFigureRect::DrawClass, int(TDrawKind::Figure)},
        {&TBarcodeRect::DrawClass, -1},
        {&TQRCodeRect::DrawClass, int(TDrawKind::QRCode)},
    };
    return classes;
}

} // namespace

std::unique_ptr<TDrawRect> CreateDrawObject(const TDrawClass &drawClass)
{
    return drawClass.create();
}

const TDrawClass *FindDrawClass(const QString &name)
{
    for (const ClassEntry &entry : BuiltInClasses())
        if (name == QLatin1String(entry.drawClass->name))
            return entry.drawClass;
    return nullptr;
}

std::unique_ptr<TDrawRect> CreateFreeObject(quint8 kind)
{
    // Bytes outside 10 to 13 stop here. For example, 9, the barcode, gives nullptr even though its
    // class is listed.
    if (!IsFreeObjectKind(kind))
        return nullptr;
    for (const ClassEntry &entry : BuiltInClasses())
        if (entry.freeKind == kind)
            return entry.drawClass->create();
    return nullptr;
}
