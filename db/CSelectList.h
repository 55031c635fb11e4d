#pragma once

#include "db/CDBVariant.h"

#include <QStringList>
#include <vector>

class CODBCDatabase;
class CRecordset;

// Columns of one of the system's tables as a select list that reads every
// value exactly on its connection: the columns the schema types REAL are
// selected through CODBCDatabase::SelectReal and read back as doubles.
//
//     const CSelectList header(db, "kiv_samples", "s.", { "sample_name", "gross_wt" });
//     rs.Open("SELECT s.samples_id, " + header.GetText() + " FROM kiv_samples s");
//     const double gross = header.GetValue(rs, 1, 1).ToDouble();
class CSelectList
{
public:
    // `alias` goes before every column ("s.", or nothing).
    CSelectList(const CODBCDatabase& db, const QString& table, const QString& alias, const QStringList& columns);

    // The columns, comma-separated, as the SELECT names them.
    QString GetText() const { return m_selected.join(QStringLiteral(", ")); }
    int GetCount() const { return int(m_selected.size()); }
    // The value of the list's column `i` in a row that holds the list from
    // result column `first` on.
    CDBVariant GetValue(const CRecordset& rs, short first, int i) const;

private:
    QStringList m_selected;
    std::vector<bool> m_reals;
};
