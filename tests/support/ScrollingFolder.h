#pragma once

#include "tests/support/RoundTripContent.h"

namespace kivtest {

// The name that a list of samples must show whole.
inline const QString kLongSampleName = QStringLiteral("Concrete sand (fine aggregate), washed");
// Samples enough that a list of them scrolls.
constexpr int kScrollingSamples = 40;

// Folder "Pit 7" (id folder) of kScrollingSamples samples from id from
// on, named "S<id>" but the one in their middle, named kLongSampleName.
inline bool StoreScrollingFolder(const TempDatabase& db, int folder, int from)
{
    const int to = from + kScrollingSamples - 1;
    return StoreSamples(db, from, to, 0)
        && db.Exec(QStringLiteral("UPDATE kiv_samples SET sample_name = '%1' WHERE samples_id = %2")
                       .arg(kLongSampleName)
                       .arg(from + kScrollingSamples / 2))
        && db.Exec(QStringLiteral("INSERT INTO kiv_sample_groups VALUES (%1, 'Pit 7')").arg(folder))
        && db.Exec(QStringLiteral("INSERT INTO kiv_sample_group_samples (group_id, samples_id) SELECT %1, "
                                  "samples_id FROM kiv_samples WHERE samples_id BETWEEN %2 AND %3")
                       .arg(folder)
                       .arg(from)
                       .arg(to));
}

} // namespace kivtest
