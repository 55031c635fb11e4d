/*
 * Inserts test rows straight into the kiv_ tables through the fixture's db, with the table names
 * built from a singular kind.
 */
#include "tests/shell/ExplorerSource.h"

namespace kivtest {

void ExplorerSourceTest::AddSample(int id, const QString& name) const
{
    db->Exec(QStringLiteral("INSERT INTO kiv_samples VALUES (%1, '%2', 1.0, 0.0, 'N')").arg(id).arg(name));
}

void ExplorerSourceTest::AddFolder(const QString& kindTable, int group, const QString& name) const
{
    db->Exec(QStringLiteral("INSERT INTO kiv_%1_groups VALUES (%2, '%3')").arg(kindTable).arg(group).arg(name));
}

void ExplorerSourceTest::AddMember(const QString& kindTable, int group, int id) const
{
    // One arg() fills both places of %1: "sample", group 1 and id 11 give INSERT INTO
    // kiv_sample_group_samples VALUES (1, 11).
    db->Exec(QStringLiteral("INSERT INTO kiv_%1_group_%1s VALUES (%2, %3)").arg(kindTable).arg(group).arg(id));
}

void ExplorerSourceTest::AddSampleField(int id, int fieldType, const QString& value) const
{
    db->Exec(QStringLiteral("INSERT INTO kiv_sample_fields VALUES (%1, %2, '%3', 0)")
                 .arg(id)
                 .arg(fieldType)
                 .arg(value));
}

} // namespace kivtest
