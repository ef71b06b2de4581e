/*
 * Defines the shared preview pointer, which starts at nullptr until a preview opens.
 */
#include "listprint/PreviewLink.h"

IListPrintPreview *ListPrintPreview = nullptr;
