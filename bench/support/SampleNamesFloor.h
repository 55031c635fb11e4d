#pragma once

#include <benchmark/benchmark.h>
#include "db/CRecordset.h"

// The floor of every listing benchmark: the ids and names of all samples in
// one statement, each value fetched. Returns the number of rows read.
inline int ReadSampleIdsAndNames(CODBCDatabase* db)
{
    CRecordset rs(db);
    rs.Open(QStringLiteral("SELECT samples_id, sample_name FROM kiv_samples"));
    int rows = 0;
    for (; !rs.IsEOF(); rs.MoveNext(), ++rows) {
        benchmark::DoNotOptimize(rs.GetFieldValue(0).ToInt());
        benchmark::DoNotOptimize(rs.GetFieldValue(1).ToText());
    }
    return rows;
}
