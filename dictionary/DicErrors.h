// The errors of the dictionary searches: one base per search class for empty input and empty
// lists, and one below it for failures of the search's library. Each carries one message text.
#pragma once

#include <QString>

#include <stdexcept>

class EDictionaryBase : public std::runtime_error
{
public:
    explicit EDictionaryBase(const QString &message) : std::runtime_error(message.toStdString()), text(message) {}
    const QString &Message() const { return text; }

private:
    QString text;
};

#define QVD_DICTIONARY_ERROR(Name, Parent)                                                                             \
    class Name : public Parent                                                                                         \
    {                                                                                                                  \
    public:                                                                                                            \
        using Parent::Parent;                                                                                          \
    };

QVD_DICTIONARY_ERROR(EKykbnSearchError, EDictionaryBase)
QVD_DICTIONARY_ERROR(EDLTelError, EKykbnSearchError)
QVD_DICTIONARY_ERROR(EPosSearchError, EDictionaryBase)
QVD_DICTIONARY_ERROR(EDlzplstError, EPosSearchError)
QVD_DICTIONARY_ERROR(EAdrsSearchError, EDictionaryBase)
QVD_DICTIONARY_ERROR(EDLZsError, EAdrsSearchError)
QVD_DICTIONARY_ERROR(EContinualAdrsSearchError, EDictionaryBase)
// The name as the system spells it.
QVD_DICTIONARY_ERROR(EDLZsCnvErro, EContinualAdrsSearchError)

#undef QVD_DICTIONARY_ERROR
