#pragma once

#include "db/CDBVariant.h"
#include "platform/CArchiveClass.h"
#include "platform/CArchiveObject.h"

#include <QDateTime>
#include <QString>
#include <cstdint>

// One custom-field value of an item together with its field type's
// definition (id, name, type, system flag). The value is always held as
// text: numbers as "%g", dates as "yyyyMMddHHmmss" in local time, both in the
// C locale whatever the user's locale is.
//
// File form (class "CField", schema 1): field type id (LONG), name, value
// (strings), type (WORD), system flag (LONG).
class CODBCDatabase;

class CField : public CArchiveObject
{
public:
    enum Type : uint16_t { Text = 1, Number = 2, Date = 3 };

    static const CArchiveClass s_class;

    CField() = default;
    CField(int32_t fieldTypeId, uint16_t type, QString name, QString value, bool isSystem);
    CField(const CField&) = default;
    CField& operator=(const CField&) = default;

    const CArchiveClass& GetArchiveClass() const override { return s_class; }
    void Serialize(CArchive& ar) override;

    QString GetName() const { return m_strName; }
    QString GetValue() const { return m_strValue; }
    int32_t GetFieldTypeId() const { return m_nFieldTypeId; }
    uint16_t GetType() const { return m_nType; }
    bool IsSystem() const { return m_bSystem; }

    // Stores the text unchanged.
    void SetValue(const QString& text) { m_strValue = text; }
    // Stores the number as "%g" text (0.1 -> "0.1", 1234567 -> "1.23457e+06").
    void SetNumberValue(double value);
    // The leading number of the text, as the C library reads it in the C
    // locale; 0.0 when the text does not start with a number.
    double GetNumberValue() const;
    // Stores the local time to the second as 14 digits.
    void SetDateValue(const QDateTime& value);
    // The local time that the stored digits name; missing parts default to
    // 1970-01-01 00:00:00. Digits that name no date give an invalid time.
    QDateTime GetDateValue() const;

    // "Text", "Number", "Date", or "" for another type.
    QString GetTypeName() const;
    // The text as shown: text and number as stored, a date as yyyy-MM-dd,
    // another type empty.
    QString GetDisplayValue() const;

    // --- statements on the field tables of a data source -------------------
    // Item kinds 1 to 3 have field values and required fields; another kind
    // reads nothing and fails to write. Database errors are shown.

    // The field type of that id with an empty value; a missing row gives a
    // text field without a name, and the user is told of it once.
    static CField LoadFieldType(uint8_t dataSource, int32_t fieldTypeId);
    // The field type with the item's value (empty when it has none).
    static CField LoadItemField(uint8_t dataSource, uint8_t kind, int32_t itemId,
                                int32_t fieldTypeId);
    // The same two reads on an open connection, for loads that must stop at
    // the first error: they raise CDBException instead of showing it. A
    // field type the source does not hold gives a nameless text field and
    // false in *pFound.
    static CField ReadFieldType(CODBCDatabase& db, int32_t fieldTypeId, bool* pFound = nullptr);
    static CField ReadItemField(CODBCDatabase& db, uint8_t kind, int32_t itemId,
                                int32_t fieldTypeId, bool* pFound = nullptr);
    // The field type of that id from the columns field_name, is_system and
    // field_type of its kiv_field_types row as read (null values, as a
    // missing row's, give a text field without a name), with the value.
    static CField FromTypeRow(int32_t fieldTypeId, const CDBVariant& name, const CDBVariant& system,
                              const CDBVariant& type, const QString& value);
    // Writes the item's value row (updated when there is one), without and
    // with its position (schemas before and from 2.0.2).
    bool SaveValue(uint8_t dataSource, uint8_t kind, int32_t itemId) const;
    bool SaveValueOrdered(uint8_t dataSource, uint8_t kind, int32_t itemId, int order) const;
    // Writes the field type row (updated when there is one).
    bool SaveType(uint8_t dataSource) const;
    // Makes the field type required for new items of the kind (once).
    bool AddRequired(uint8_t dataSource, uint8_t kind) const;
    bool RemoveRequired(uint8_t dataSource, uint8_t kind) const;

    // The value table, its item id column and the required-field table of a
    // kind; false for a kind without fields.
    static bool GetFieldTables(uint8_t kind, QString& valueTable, QString& idColumn,
                               QString& requiredTable);

private:
    // Whether a query finds a row (false with the error shown when it fails;
    // *ok tells the two apart).
    static bool HasRow(uint8_t dataSource, const QString& sql, bool* ok);
    bool WriteValue(uint8_t dataSource, uint8_t kind, int32_t itemId, const int* order) const;

    QString m_strName;
    QString m_strValue;
    uint16_t m_nType = 0;
    bool m_bSystem = false;
    int32_t m_nFieldTypeId = 0;
};
