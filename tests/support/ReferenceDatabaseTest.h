#pragma once

#include "db/CDataSources.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempDatabase.h"

#include <memory>

namespace kivtest {

// A driver test whose fresh database is data source 1 of the application's
// list, connected and holding the system's schema with its initial rows
// (sieves 1 to 47, fluids 1 to 3). Questions are answered by a script.
class ReferenceDatabaseTest : public DriverTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A second fresh database with the schema, as another data source.
    uint8_t AddSecondSource();
    // The number of rows a query counts in the test's database (or another).
    int Count(const QString& sql) const { return Count(*db, sql); }
    static int Count(const TempDatabase& database, const QString& sql);

    ScriptedPrompter prompter;
    std::unique_ptr<TempDatabase> secondDb; // outlives the connections to it
    CDataSources sources;
    uint8_t ds = 0;

private:
    uint8_t AddSource(const TempDatabase& database);
};

} // namespace kivtest
