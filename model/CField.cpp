/*
 * Holds one custom field, its value kept as text whatever its type, and moves it between memory,
 * the archive and the database. Definitions are in kiv_field_types, while values and required
 * fields have a pair of tables per item kind, found through GetFieldTables. The Read methods run
 * the queries and let database exceptions pass; the Load methods around them find the connection,
 * report the exceptions and hand back an empty text field instead. The number and date methods
 * convert to and from the text on each call.
 */
#include "model/CField.h"

#include "db/CDataSources.h"
#include "db/CRecordset.h"
#include "model/CRowWriter.h"
#include "platform/CArchive.h"
#include "platform/CPrompter.h"
#include "res/StringTable.h"

#include <charconv>

// Ties the archive name and the number 1 to a factory for an empty object, which Serialize then
// fills.
const CArchiveClass CField::s_class("CField", 1,
                                    [] { return std::unique_ptr<CArchiveObject>(new CField); });

namespace {

// Fourteen digits without separators: 14:30:05 on 9 March 2024 is 20240309143005. GetDateValue
// reads by these fixed positions, so the two must change together.
const QString kDateDigits = QStringLiteral("yyyyMMddHHmmss");
unsigned constexpr kMissingFieldType = 61313;

// The value of the digits text[from, from + count) as the C library's date
// reading counts them: each character minus '0', without testing that it is
// a digit; fallback when the text is too short.
int DatePart(const QString& text, int from, int count, int fallback)
{
    // The fallback applies to this part alone. "202403" has 6 characters, so year and month read
    // as 2024 and 3, while the day needs 8 and takes its fallback 1.
    if (text.size() < from + count)
        return fallback;
    int value = 0;
    // "03" gives 0, then 0 * 10 + 3 = 3. A character that is no digit still counts: "1-" gives 10
    // + (45 - 48) = 7. Whether the result makes a date is left to GetDateValue.
    for (int i = from; i < from + count; ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    return value;
}

} // namespace

CField::CField(int32_t fieldTypeId, uint16_t type, QString name, QString value, bool isSystem)
    : m_strName(std::move(name))
    , m_strValue(std::move(value))
    , m_nType(type)
    , m_bSystem(isSystem)
    , m_nFieldTypeId(fieldTypeId)
{
}

// Both directions must keep the same order and widths, or existing backups no longer read. The
// flag is stored as a 32-bit 0 or 1, and any value but 0 reads as true.
void CField::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nFieldTypeId << m_strName << m_strValue << m_nType
           << static_cast<int32_t>(m_bSystem ? 1 : 0);
        return;
    }
    int32_t system = 0;
    ar >> m_nFieldTypeId >> m_strName >> m_strValue >> m_nType >> system;
    m_bSystem = system != 0;
}

void CField::SetNumberValue(double value)
{
    // Six significant digits are kept, so the text can hold less than the double: 1234.5678
    // becomes "1234.57" and 1234567 becomes "1.23457e+06".
    m_strValue = QString::number(value, 'g', 6);
}

double CField::GetNumberValue() const
{
    // The user's locale must not change how stored numbers read, so this
    // follows atof in the C locale: blanks, an optional sign, then the
    // longest number at the start.
    const QByteArray text = m_strValue.toLatin1();
    const char* begin = text.constData();
    const char* end = begin + text.size();
    // The range from tab to carriage return holds the C locale's other whitespace characters;
    // from_chars skips none by itself.
    while (begin < end && (*begin == ' ' || (*begin >= '\t' && *begin <= '\r')))
        ++begin;
    bool negative = false;
    if (begin < end && (*begin == '+' || *begin == '-')) {
        negative = *begin == '-';
        ++begin;
    }
    double value = 0.0;
    // from_chars takes no plus sign but would take a minus, so the sign is consumed above and a
    // second one stops the reading: "+-5" gives 0. Text without a number at its start leaves 0
    // too, while "12.5 kg" gives 12.5.
    if (begin < end && *begin != '+' && *begin != '-')
        std::from_chars(begin, end, value, std::chars_format::general);
    return negative ? -value : value;
}

// Turned into local time first, because the text carries no zone and GetDateValue reads it back as
// local. Fractions of a second are lost.
void CField::SetDateValue(const QDateTime& value)
{
    m_strValue = value.toLocalTime().toString(kDateDigits);
}

QDateTime CField::GetDateValue() const
{
    // Missing parts take their fallbacks, so an empty value reads as midnight on 1 January 1970.
    const QDate date(DatePart(m_strValue, 0, 4, 1970), DatePart(m_strValue, 4, 2, 1),
                     DatePart(m_strValue, 6, 2, 1));
    const QTime time(DatePart(m_strValue, 8, 2, 0), DatePart(m_strValue, 10, 2, 0),
                     DatePart(m_strValue, 12, 2, 0));
    // Month 13 or hour 24 makes the whole result a null QDateTime, which GetDisplayValue shows as
    // empty text.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::LocalTime);
}

// A type outside the three gives an empty string here, as it does in GetDisplayValue and
// LetterOfType.
QString CField::GetTypeName() const
{
    switch (m_nType) {
    case Text: return QStringLiteral("Text");
    case Number: return QStringLiteral("Number");
    case Date: return QStringLiteral("Date");
    default: return {};
    }
}

QString CField::GetDisplayValue() const
{
    switch (m_nType) {
    case Text:
    case Number: return m_strValue;
    // Goes through GetDateValue rather than cutting the text, so the time of day is dropped and
    // missing parts show their fallbacks.
    case Date: return GetDateValue().toString(QStringLiteral("yyyy-MM-dd"));
    default: return {};
    }
}

namespace {

// These names go into the SQL as identifiers, which a ? parameter cannot carry, so they come from
// a fixed table.
struct FieldTables
{
    // Its rows are keyed by idColumn and field_type_id together.
    const char* valueTable;
    const char* idColumn;
    const char* requiredTable;
};

// By kind 1 to 3.
constexpr FieldTables kFieldTables[] = {
    { "kiv_sample_fields", "samples_id", "kiv_sample_reqd_fields" },
    { "kiv_mix_fields", "mixes_id", "kiv_mix_reqd_fields" },
    { "kiv_spec_fields", "specs_id", "kiv_spec_reqd_fields" },
};

// The letters do not follow the type names: D is a number and T a date. Text is written as S, but
// any other letter, or none, also reads as Text.
uint16_t TypeOfLetter(const QString& letter)
{
    if (letter == u"D")
        return CField::Number;
    if (letter == u"T")
        return CField::Date;
    return CField::Text;
}

QString LetterOfType(uint16_t type)
{
    switch (type) {
    case CField::Text: return QStringLiteral("S");
    case CField::Number: return QStringLiteral("D");
    case CField::Date: return QStringLiteral("T");
    default: return {};
    }
}

} // namespace

// Kinds 1 to 3 pick entries 0 to 2, so kind 2 gives kiv_mix_fields. For any other kind the outputs
// stay untouched, and callers must test the result before using them.
bool CField::GetFieldTables(uint8_t kind, QString& valueTable, QString& idColumn,
                            QString& requiredTable)
{
    if (kind < 1 || kind > 3)
        return false;
    const FieldTables& t = kFieldTables[kind - 1];
    valueTable = QString::fromLatin1(t.valueTable);
    idColumn = QString::fromLatin1(t.idColumn);
    requiredTable = QString::fromLatin1(t.requiredTable);
    return true;
}

// A missing row is no error: the field comes back with the id asked for, type Text and no name,
// and only pFound tells the difference.
CField CField::ReadFieldType(CODBCDatabase& db, int32_t fieldTypeId, bool* pFound)
{
    CRecordset rs(&db);
    rs.Open(QStringLiteral("SELECT field_name, is_system, field_type FROM kiv_field_types "
                           "WHERE field_type_id = %1")
                .arg(fieldTypeId));
    if (pFound)
        *pFound = !rs.IsEOF();
    if (rs.IsEOF())
        return CField(fieldTypeId, Text, {}, {}, false);
    return FromTypeRow(fieldTypeId, rs.GetFieldValue(0), rs.GetFieldValue(1), rs.GetFieldValue(2), {});
}

CField CField::FromTypeRow(int32_t fieldTypeId, const CDBVariant& name, const CDBVariant& system,
                           const CDBVariant& type, const QString& value)
{
    CField field(fieldTypeId, Text, {}, value, false);
    field.m_strName = name.ToText();
    // The flag may arrive as text, boolean or number. As text only an exact "Y" counts, which is
    // what SaveType writes; "y" or "1" reads as false.
    switch (system.GetType()) {
    case CDBVariant::Text: field.m_bSystem = system.ToText() == u"Y"; break;
    case CDBVariant::Boolean: field.m_bSystem = system.GetBoolean(); break;
    default: field.m_bSystem = system.ToDouble() != 0.0; break;
    }
    field.m_nType = TypeOfLetter(type.ToText());
    return field;
}

// Reads the definition first and the value second. pFound speaks of the definition only; a missing
// value row, or a kind without tables, leaves the value empty.
CField CField::ReadItemField(CODBCDatabase& db, uint8_t kind, int32_t itemId, int32_t fieldTypeId,
                             bool* pFound)
{
    CField field = ReadFieldType(db, fieldTypeId, pFound);
    QString valueTable, idColumn, requiredTable;
    if (!GetFieldTables(kind, valueTable, idColumn, requiredTable))
        return field;
    CRecordset rs(&db);
    rs.Open(QStringLiteral("SELECT field_value FROM %1 WHERE %2 = %3 AND field_type_id = %4")
                .arg(valueTable, idColumn)
                .arg(itemId)
                .arg(fieldTypeId));
    if (!rs.IsEOF())
        field.m_strValue = rs.GetFieldValue(0).ToText();
    return field;
}

CField CField::LoadFieldType(uint8_t dataSource, int32_t fieldTypeId)
{
    CODBCDatabase* db = GetDataSources()->GetDatabase(dataSource);
    try {
        if (db) {
            bool found = false;
            CField field = ReadFieldType(*db, fieldTypeId, &found);
            // The user is warned, but the caller still gets a field with this id. Without a
            // connection the same empty field comes back with no message.
            if (!found)
                CPrompter::Get().MessageBox(CStringTable::Format(kMissingFieldType, { QString::number(fieldTypeId) }),
                                            CPrompter::OK, CPrompter::Warning);
            return field;
        }
    } catch (const CDBException& e) {
        ReportDBException(e);
    }
    return CField(fieldTypeId, Text, {}, {}, false);
}

// Unlike LoadFieldType, it does not ask whether the definition was found, so a missing one gives
// no message.
CField CField::LoadItemField(uint8_t dataSource, uint8_t kind, int32_t itemId, int32_t fieldTypeId)
{
    CODBCDatabase* db = GetDataSources()->GetDatabase(dataSource);
    try {
        if (db)
            return ReadItemField(*db, kind, itemId, fieldTypeId);
    } catch (const CDBException& e) {
        ReportDBException(e);
    }
    return CField(fieldTypeId, Text, {}, {}, false);
}

// Gives two answers: the return value says whether a row exists, *ok whether the query ran.
// Callers must look at ok first, because false alone can also mean no connection or an error, and
// they would then insert a row that may exist already.
bool CField::HasRow(uint8_t dataSource, const QString& sql, bool* ok)
{
    *ok = false;
    CODBCDatabase* db = GetDataSources()->GetDatabase(dataSource);
    if (!db)
        return false;
    try {
        CRecordset rs(db);
        rs.Open(sql);
        *ok = true;
        return !rs.IsEOF();
    } catch (const CDBException& e) {
        ReportDBException(e);
        return false;
    }
}

bool CField::WriteValue(uint8_t dataSource, uint8_t kind, int32_t itemId, const int* order) const
{
    QString valueTable, idColumn, requiredTable;
    if (!GetFieldTables(kind, valueTable, idColumn, requiredTable))
        return false;
    CRowWriter::Row row{ valueTable, { idColumn, QStringLiteral("field_type_id") }, { itemId, m_nFieldTypeId },
                         { QStringLiteral("field_value") }, { m_strValue } };
    // A null order leaves item_order out of the row altogether instead of writing 0. Column and
    // value are added as a pair because the two lists match by position.
    if (order) {
        row.columns << QStringLiteral("item_order");
        row.values << *order;
    }
    return CRowWriter::Write(dataSource, row);
}

bool CField::SaveValue(uint8_t dataSource, uint8_t kind, int32_t itemId) const
{
    return WriteValue(dataSource, kind, itemId, nullptr);
}

bool CField::SaveValueOrdered(uint8_t dataSource, uint8_t kind, int32_t itemId, int order) const
{
    // The address of the parameter is enough: WriteValue copies the number into the row before it
    // returns.
    return WriteValue(dataSource, kind, itemId, &order);
}

bool CField::SaveType(uint8_t dataSource) const
{
    bool ok = false;
    const bool exists = HasRow(dataSource,
                               QStringLiteral("SELECT field_type_id FROM kiv_field_types WHERE "
                                              "field_type_id = %1")
                                   .arg(m_nFieldTypeId),
                               &ok);
    if (!ok)
        return false;
    // Both statements take name, flag and type in the same order and the id through %1, so one
    // parameter list serves either.
    const QString sql = exists
        ? QStringLiteral("UPDATE kiv_field_types SET field_name = ?, is_system = ?, field_type = ? "
                         "WHERE field_type_id = %1")
        : QStringLiteral("INSERT INTO kiv_field_types (field_name, is_system, field_type, "
                         "field_type_id) VALUES (?, ?, ?, %1)");
    return GetDataSources()->ExecuteSQL(
        dataSource, sql.arg(m_nFieldTypeId),
        { m_strName, m_bSystem ? QStringLiteral("Y") : QStringLiteral("N"), LetterOfType(m_nType) });
}

bool CField::AddRequired(uint8_t dataSource, uint8_t kind) const
{
    QString valueTable, idColumn, requiredTable;
    if (!GetFieldTables(kind, valueTable, idColumn, requiredTable))
        return false;
    bool ok = false;
    const bool exists = HasRow(dataSource,
                               QStringLiteral("SELECT field_type_id FROM %1 WHERE field_type_id = %2")
                                   .arg(requiredTable)
                                   .arg(m_nFieldTypeId),
                               &ok);
    if (!ok)
        return false;
    // A field that is listed already counts as success without a write, so a repeated call adds no
    // second row.
    return exists
        || GetDataSources()->ExecuteSQL(dataSource,
                                        QStringLiteral("INSERT INTO %1 (field_type_id) VALUES (%2)")
                                            .arg(requiredTable)
                                            .arg(m_nFieldTypeId));
}

// Takes the field off the required list of this kind only; the values that items hold for it stay
// in the value table.
bool CField::RemoveRequired(uint8_t dataSource, uint8_t kind) const
{
    QString valueTable, idColumn, requiredTable;
    if (!GetFieldTables(kind, valueTable, idColumn, requiredTable))
        return false;
    return GetDataSources()->ExecuteSQL(dataSource,
                                        QStringLiteral("DELETE FROM %1 WHERE field_type_id =%2")
                                            .arg(requiredTable)
                                            .arg(m_nFieldTypeId));
}
