#include "tests/support/ReferenceDatabaseTest.h"

namespace kivtest {

void ReferenceDatabaseTest::SetUp()
{
    DriverTest::SetUp();
    if (IsSkipped())
        return;
    SetDataSources(&sources);
    ds = AddSource(*db);
}

void ReferenceDatabaseTest::TearDown()
{
    SetDataSources(nullptr);
}

uint8_t ReferenceDatabaseTest::AddSecondSource()
{
    secondDb = std::make_unique<TempDatabase>(GetParam());
    return AddSource(*secondDb);
}

uint8_t ReferenceDatabaseTest::AddSource(const TempDatabase& database)
{
    const uint8_t n = sources.Add(QStringLiteral("Source %1").arg(sources.GetCount() + 1),
                                  database.ConnectionString(), false);
    EXPECT_TRUE(sources.Connect(n));
    EXPECT_TRUE(sources.GenerateSchema(n));
    return n;
}

int ReferenceDatabaseTest::Count(const TempDatabase& database, const QString& sql)
{
    return database.Scalar(sql).toInt();
}

} // namespace kivtest
