#include "tests/dialogs/ListDialogsTest.h"

namespace listdialogs {

void ListDialogsTest::SetUp()
{
    ReferenceDatabaseTest::SetUp();
    if (IsSkipped())
        return;
    alpha = StoreSample(QStringLiteral("Alpha"), 1000.0);
    bravo = StoreSample(QStringLiteral("Bravo"), 1100.0);
    charlie = StoreSample(QStringLiteral("Charlie"), 1200.0);
    delta = StoreSample(QStringLiteral("Delta"), 1300.0);
    ASSERT_TRUE(db->Exec(QStringLiteral("INSERT INTO kiv_sample_groups VALUES (4, 'Quarry')")));
    ASSERT_TRUE(db->Exec(QStringLiteral("INSERT INTO kiv_sample_group_samples VALUES (4, %1)").arg(charlie)));

    CMix mix(ds, 0, true);
    mix.SetName(QStringLiteral("Blend"));
    mix.AddSample(alpha, 0.75, 0x0000FF, true);
    mix.AddSample(bravo, 0.25, 0x00FF00, false);
    mix.AddSieve(10);
    mix.AddFluid(1, 0.0, 0xFF0000);
    ASSERT_TRUE(mix.Save());
    blend = mix.GetId();
    CMix other(ds, 0, true);
    other.SetName(QStringLiteral("Base"));
    other.AddSample(delta, 1.0, 0x00FFFF, false);
    ASSERT_TRUE(other.Save());
    base = other.GetId();

    CSpec spec(ds, 0, true);
    spec.SetName(QStringLiteral("Envelope"));
    spec.AddSieve(10, 1.0, 0.9);
    spec.AddSieve(20, 0.8, CSpec::UnsetLimit);
    spec.AddFluid(2, 0.1, 0.02, CSpec::PercentOfTotal);
    ASSERT_TRUE(spec.Save());
    envelope = spec.GetId();
}

int32_t ListDialogsTest::StoreSample(const QString& name, double gross)
{
    CSample sample(ds, 0, true);
    sample.SetName(name);
    sample.SetGrossMass(gross);
    sample.AddFluid(1, 50.0, 0x123456);
    sample.AddSieve(10, 100.0);
    sample.AddSieve(20, 150.0);
    EXPECT_TRUE(sample.Save());
    return sample.GetId();
}

QStringList ListDialogsTest::Entries(const QTreeWidget* list)
{
    QStringList entries;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        entries << QStringLiteral("%1:%2").arg(list->topLevelItem(i)->text(0)).arg(
            list->topLevelItem(i)->data(0, Qt::UserRole).toInt());
    return entries;
}

QTreeWidgetItem* ListDialogsTest::Row(const QTreeWidget* list, const QString& text)
{
    const QList<QTreeWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    EXPECT_EQ(found.size(), 1) << qPrintable(text);
    return found.value(0);
}

void ListDialogsTest::ClickRow(QTreeWidget* list, const QString& text, Qt::KeyboardModifiers keys)
{
    if (QTreeWidgetItem* row = Row(list, text))
        QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, list->visualItemRect(row).center());
}

void ListDialogsTest::DoubleClickRow(QTreeWidget* list, const QString& text, Qt::KeyboardModifiers keys)
{
    if (QTreeWidgetItem* row = Row(list, text))
        kivtest::DoubleClickAt(list->viewport(), list->visualItemRect(row).center(), keys);
}

} // namespace listdialogs
