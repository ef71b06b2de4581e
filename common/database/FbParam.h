// One named parameter's value, bound to every marker of that name in its statement.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

// A value keeps its own type; the engine converts it to the column's type. A new parameter, and
// one set to an invalid date, is NULL.
class FbParam
{
public:
    explicit FbParam(QString name);

    const QString &name() const { return paramName; }
    bool isNull() const { return nullFlag != 0; }

    void setNull();
    void setInteger(qint64 value);
    void setDouble(double value);
    // Stored as CP932 with the codes the engine can compare (FbText::Encode). Throws FbError
    // when the text is longer than the engine takes.
    void setString(const QString &text);
    void setDate(const QDate &date);
    void setDateTime(const QDateTime &dateTime);

private:
    friend class FbStatement;
    // Points the engine's parameter description (XSQLVAR) at this value.
    void bind(void *engineVar);

    template <typename T>
    void store(short type, const T &value);

    QString paramName;
    short sqlType;
    short sqlSubtype = 0;
    QByteArray data = QByteArray(4, '\0');
    short nullFlag = -1;
};
