// The errors of the dictionary searches: one base per search class for empty input and empty
// lists, and one below it for failures of the search's library. Each carries one message text.
#pragma once

#include "common/app/AppError.h"

#define QVD_DICTIONARY_ERROR(Name, Parent)                                                                             \
    class Name : public Parent                                                                                         \
    {                                                                                                                  \
    public:                                                                                                            \
        using Parent::Parent;                                                                                          \
    };

QVD_DICTIONARY_ERROR(EKykbnSearchError, EAppError)
QVD_DICTIONARY_ERROR(EDLTelError, EKykbnSearchError)
QVD_DICTIONARY_ERROR(EPosSearchError, EAppError)
QVD_DICTIONARY_ERROR(EDlzplstError, EPosSearchError)
QVD_DICTIONARY_ERROR(EAdrsSearchError, EAppError)
QVD_DICTIONARY_ERROR(EDLZsError, EAdrsSearchError)
QVD_DICTIONARY_ERROR(EContinualAdrsSearchError, EAppError)
// The name as the system spells it.
QVD_DICTIONARY_ERROR(EDLZsCnvErro, EContinualAdrsSearchError)

#undef QVD_DICTIONARY_ERROR
