// Our stand-in for creating COM objects by class identifier or ProgID: a table of factories that
// the components register. The shipped program registers none, so every object is missing, as on
// a machine without the other makers' programs; tests register their own.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

// The base of every object the table creates; callers cast to the interface they expect.
class ComObject
{
public:
    virtual ~ComObject() = default;
};

// A call on an object's member that failed (the object raised an error, or its program went away).
class EComCallError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

using ComObjectFactory = std::function<std::unique_ptr<ComObject>()>;

// Registers (or, with an empty factory, removes) the class; identifiers match case-insensitively.
void RegisterComClass(const QString &classId, ComObjectFactory factory);
// A new object of the class, or nullptr when the class is not registered or cannot be created.
std::unique_ptr<ComObject> CreateComObject(const QString &classId);

// The object as the interface T, or nullptr when it does not offer it.
template <class T>
std::unique_ptr<T> CreateComObjectAs(const QString &classId)
{
    std::unique_ptr<ComObject> object = CreateComObject(classId);
    if (auto *typed = dynamic_cast<T *>(object.get())) {
        object.release();
        return std::unique_ptr<T>(typed);
    }
    return nullptr;
}
