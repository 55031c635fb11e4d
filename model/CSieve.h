#pragma once

#include "model/CHeaderItem.h"
#include "model/ISieveSize.h"
#include "platform/CArchiveClass.h"

#include <QString>

// The reference item of one test sieve: its aperture in millimetres and two
// names, a metric name and a mesh designation (US standard sieve number or
// inch size). The item name holds the metric name. A sieve has no custom
// fields and no contents beyond its header.
//
// Stored in kiv_sieves: before schema 2.0.1 with one name column (sieve_name,
// the metric name; the mesh name then comes from the size), from 2.0.1 on
// with metric_name and mesh_name. Sizes are held and stored in double
// precision; the file form keeps the framework's 32-bit float.
//
// File form (class "CSieve", versionable schema 2): the common item part,
// the size (float), the metric name, the mesh name. Schema 1 stored no names
// after the size: the metric name is then the item name and the mesh name
// the table's.
class CSieve : public CHeaderItem, public ISieveSize
{
public:
    static const CArchiveClass s_class;

    CSieve(uint8_t dataSource, int32_t id, bool bNew);
    CSieve(const CSieve& other);

    const CArchiveClass& GetArchiveClass() const override { return s_class; }
    void Serialize(CArchive& ar) override;

    // False when the size is 0 or less, or the name shown is empty.
    bool IsValid() override;
    std::unique_ptr<CItem> Clone() const override;
    double GetDryFraction() override { return 0.0; }
    double GetFluidFraction() override { return 0.0; }
    double GetCost() override { return 0.0; }
    uint8_t GetKind() const override { return KindSieve; }
    ISieveSize* AsSieveSize() override { return this; }
    bool Save() override;
    bool Delete(bool bFailIfUsed) override;
    // Sets the metric name, which is also the item name.
    void SetName(const QString& name) override;
    // The metric name, or the mesh name when the user prefers mesh names.
    QString GetName() override;
    // The samples, specifications and mixes that use the sieve.
    CItemArray GetUsers() override;
    bool LoadHeader() override;
    QString HeaderColumns() const override;
    void TakeHeaderValues(const std::vector<CDBVariant>& values) override;

    // The size in millimetres as held and stored, after the header load
    // when due.
    double GetSize() override;
    // A change of 1e-5 mm or more marks the sieve modified. Where the data
    // source keeps no mesh names (schema below 2.0.1, or no data source),
    // the mesh name follows the size.
    void SetSize(double mm);
    QString GetMetricName();
    QString GetMeshName();
    void SetMetricName(const QString& name);
    void SetMeshName(const QString& name);

    // The mesh designation of a standard aperture (the size taken to the
    // nearest micrometre), or else the size in inches as "0.1181\"".
    static QString GetMeshNameForSize(double mm);

protected:
    void CopyHeaderTo(CHeaderItem& target) const override;

private:
    // True where kiv_sieves has separate metric and mesh names (not so for
    // schemas before 2.0.1, nor for no data source).
    bool HasMeshNames() const;
    // Writes the sieve's row (select, then update or insert) in the layout
    // of its data source.
    bool WriteRow();

    double m_fSize = 0.0;
    QString m_strMeshName;
    QString m_strMetricName;
};
