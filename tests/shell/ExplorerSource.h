#pragma once

#include "tests/support/ReferenceDatabaseTest.h"

#include <QString>

namespace kivtest {

// The reference source with rows of the explorer's tests, written over the
// test's own connection.
class ExplorerSourceTest : public ReferenceDatabaseTest
{
protected:
    void AddSample(int id, const QString& name) const;
    void AddFolder(const QString& kindTable, int group, const QString& name) const;
    void AddMember(const QString& kindTable, int group, int id) const;
    // A field type's value for sample id.
    void AddSampleField(int id, int fieldType, const QString& value) const;
};

} // namespace kivtest
