// TNameRect: the name block of the address data frames: the addressee's name with family and given
// names aligned in columns, the honorific, and the joint addressees under the main name, each with
// its own honorific. CustomerKind 2 selects the company layout: company lines beside the name line.
#pragma once

#include "drawing/model/MetaRect.h"

#include <QList>
#include <QString>

struct TJointName
{
    QString Name;
    QString Honorific;
};

class TNameRect : public TMetaRect
{
public:
    static const TDrawClass DrawClass;

    TNameRect();

    const TDrawClass &ClassType() const override { return DrawClass; }
    // 2, or 6 for the sender.
    TDrawKind GetKind() const override;
    // Base, then PrintHonorific and SizeLevel.
    void Assign(const TDrawRect &Source) override;
    // The base record, PrintHonorific from version 200 (else True), SizeLevel from 500 (else 3).
    void LoadFromStream(ObjectReader &Stream) override;
    void SaveToStream(ObjectWriter &Stream) const override;
    void DrawContents(QPainter &Canvas, TextMetrics &Metrics, DrawSink &Sink, QSize Size) override;
    // Base, then every text emptied and NameIsCompany cleared.
    void ClearData() override;
    // BaseHeight from the name entries of FontHeightTable by SizeLevel, IsSender and UseRecipientSize.
    void ResetFontSize() override;

    // Each setter stores a different value and invalidates the cache.
    void SetCustomerKind(quint8 Kind);
    // Stored as it is for a company or a text with a half-width space, else with one half-width space
    // between family and given name. Always invalidates.
    void SetName(const QString &Text);
    // Invalidates only while the honorific is printed.
    void SetHonorific(const QString &Text);
    void SetJointNameCount(int Count);
    int JointNameCount() const { return int(JointNames.size()); }
    // Ignored beyond the list; the separator rule of SetName, without the company exception.
    void SetJointName(int Index, const QString &Text);
    QString GetJointName(int Index) const;
    void SetJointHonorific(int Index, const QString &Text);
    void SetNameAlign(quint8 Align); // 0 justified, 1 start, 2 end, 3 centre
    void SetNameIsCompany(bool Value);
    void SetCompany(const QString &Text);
    void SetSubLine(int Index, const QString &Text); // 0, 1 department lines, 2 post
    QString GetSubLine(int Index) const;
    void SetPost(const QString &Text);
    void SetCompanyRatio(double Ratio);
    void SetDepartmentRatio(double Ratio);
    void SetPostRatio(double Ratio);
    void SetCharSpacing(bool Value);
    void SetCompanyBreak(bool Value);
    void SetPrintHonorific(bool Value);
    void SetIsSender(bool Value);
    void SetSizeLevel(qint32 Level);
    void SetUseRecipientSize(bool Value);

    quint8 customerKind() const { return CustomerKind; }
    const QString &name() const { return Name; }
    const QString &honorific() const { return Honorific; }
    quint8 nameAlign() const { return NameAlign; }
    bool nameIsCompany() const { return NameIsCompany; }
    const QString &company() const { return Company; }
    double companyRatio() const { return CompanyRatio; }
    double departmentRatio() const { return DepartmentRatio; }
    double postRatio() const { return PostRatio; }
    bool isSender() const { return IsSender; }
    qint32 sizeLevel() const { return SizeLevel; }
    bool useRecipientSize() const { return UseRecipientSize; }
    bool companyBreak() const { return CompanyBreak; }
    bool printHonorific() const { return PrintHonorific; }
    bool charSpacing() const { return CharSpacing; }

private:
    void DrawPerson(TextMetrics &Metrics, DrawSink &Sink, QSize Size);
    // The company layout (CustomerKind 2): company lines beside the name line.
    void DrawCompany(TextMetrics &Metrics, DrawSink &Sink, QSize Size);
    // The spacing s widened by the slack of the line: over the n characters with an honorific,
    // over the n - 1 gaps without one.
    static int SpreadSpacing(int s, qint64 slack, int n, bool withHonorific);

    quint8 CustomerKind = 0;
    QString Name;
    QString Honorific;
    QList<TJointName> JointNames;
    quint8 NameAlign = 0;
    bool NameIsCompany = false;
    QString Company;
    QString SubLines[3];
    double CompanyRatio = 0.7;
    double DepartmentRatio = 0.6;
    double PostRatio = 0.5;
    bool IsSender = false;
    qint32 SizeLevel = 3;
    bool UseRecipientSize = false;
    bool CompanyBreak = false;
    bool PrintHonorific = true;
    bool CharSpacing = true;
};
