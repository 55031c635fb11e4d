#pragma once

#include "tests/support/ReferenceDatabaseTest.h"
#include "tests/wizards/WizardDriver.h"

#include <QTreeWidget>

namespace kivtest {

// The reference source with what the wizards' lists offer beyond its
// sieves and fluids: two specifications sharing a sieve, samples, a mix
// of samples, a mix holding a mix, an empty mix and custom-field types.
class WizardSourceTest : public ReferenceDatabaseTest
{
protected:
    void SetUp() override
    {
        ReferenceDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        db->Exec(QStringLiteral("INSERT INTO kiv_specs VALUES (31, 'Base'), (32, 'Wearing')"));
        db->Exec(QStringLiteral("INSERT INTO kiv_spec_sieves VALUES (10, 31, -11.0, -11.0), "
                                "(20, 31, -11.0, -11.0), (20, 32, -11.0, -11.0), (30, 32, -11.0, -11.0)"));
        db->Exec(QStringLiteral("INSERT INTO kiv_spec_others VALUES (31, 2, 1.0, 0.0, 1)"));
        db->Exec(QStringLiteral("INSERT INTO kiv_samples VALUES (11, 'Sand', 1000.0, 0.0, 'N'), "
                                "(12, 'Gravel', 1000.0, 0.0, 'N'), (13, 'Dust', 1000.0, 0.0, 'N')"));
        db->Exec(QStringLiteral("INSERT INTO kiv_mixes VALUES (21, 'Plain'), (22, 'Nested'), (23, 'Empty')"));
        db->Exec(QStringLiteral("INSERT INTO kiv_mix_samples VALUES (11, 21, 1.0, 0, 'N')"));
        db->Exec(QStringLiteral("INSERT INTO kiv_mix_mixes VALUES (22, 21, 1.0, 0, 'N')"));
        db->Exec(QStringLiteral("INSERT INTO kiv_field_types VALUES (901, 'Tested on', 'N', 'T'), "
                                "(902, 'Operator', 'N', 'S'), (903, 'Moisture', 'N', 'D')"));
    }

    // Row counts of every table of the schema.
    QStringList TableCounts() const
    {
        const QString tables = db->driver() == Driver::Sqlite
                                   ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                    "AND name LIKE 'kiv%' ORDER BY name")
                                   : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                                    "table_schema = current_schema() AND table_name LIKE 'kiv%' "
                                                    "ORDER BY table_name");
        QStringList counts;
        for (const QStringList& row : db->Query(tables))
            counts << row[0] + QLatin1Char('=') + db->Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + row[0]);
        return counts;
    }

    // Next until the page with that id shows, each page filled by Step.
    static void Advance(WizardDriver& user, int target, bool bPercentages = false)
    {
        for (int guard = 0; user.Id() != target && guard < 30; ++guard)
            Step(user, bPercentages);
        ASSERT_EQ(user.Id(), target);
    }

    // Next from the page shown: a list page gets its first two offered
    // entries when it holds nothing yet, the name page a name, the entry
    // choice the road asked for.
    static void Step(WizardDriver& user, bool bPercentages = false)
    {
        QWizardPage* page = user.Page();
        auto* available = page->findChild<QTreeWidget*>(QStringLiteral("availableList"));
        auto* selected = page->findChild<QTreeWidget*>(QStringLiteral("selectedList"));
        if (available && selected->topLevelItemCount() == 0 && available->topLevelItemCount() > 0)
            user.Add(available->topLevelItemCount() > 1 ? QList<int>{ 0, 1 } : QList<int>{ 0 });
        if (page->findChild<QLineEdit*>(QStringLiteral("nameEdit")))
            user.Type("nameEdit", QStringLiteral("New"));
        if (bPercentages && page->findChild<QWidget*>(QStringLiteral("percentagesRadio")))
            user.Click("percentagesRadio");
        user.Next();
    }
};

} // namespace kivtest
